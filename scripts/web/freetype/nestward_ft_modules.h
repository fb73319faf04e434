/* The FreeType modules the browser build links: the game's fonts are TrueType outlines, drawn
   anti-aliased, so the drivers of other font formats and the other renderers are left out of the
   download (see config.h). */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
