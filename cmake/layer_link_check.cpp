// The program of an engine layer's link check: it does nothing, and links only when every object
// of the layer finds what it calls in the layers below it.
int main() {
  return 0;
}
