// The program of the layer link checks (platform/CMakeLists.txt): it needs
// nothing of the library it links whole, so every object of that library is
// linked only for its own references to be resolved.
int main() { return 0; }
