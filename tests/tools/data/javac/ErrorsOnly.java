// Two errors, no warning.
class ErrorsOnly {
    void run() {
        int size = "text";
        undefinedMethod(size);
    }
}
