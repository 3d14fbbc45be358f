// The body of the layer checks (CMakeLists.txt): the layer's library brings every object.
