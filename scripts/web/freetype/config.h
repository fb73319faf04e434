/* Included ahead of every FreeType source the browser build compiles: its list of modules is
   ours (nestward_ft_modules.h beside this file) in place of FreeType's list of every module. */
#define FT_CONFIG_MODULES_H "nestward_ft_modules.h"
