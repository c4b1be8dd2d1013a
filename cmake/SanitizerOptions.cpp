// Linked into every target of the sanitizer build.
//
// GCC 12's sanitizer runtime guesses, from a dynamic TLS block's address alone, whether the
// block carries the header older C libraries put in front of it, and then reads the two words
// before it as a range to scan. With the C library here no block has that header, so when a
// block lands on the guessed offset by chance, the leak checker's tracer scans a made-up range
// at exit and dies ("Tracer caught signal 11"). The software rasteriser's threads use dynamic
// TLS, so GL tests hit it now and then. Without the interceptor the tracer still reaches those
// blocks through the threads' static TLS, which points at them.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
