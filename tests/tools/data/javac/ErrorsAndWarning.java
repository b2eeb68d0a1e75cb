// Two errors and a warning for the compiler-message window.
class ErrorsAndWarning {
    int count() {
        Integer boxed = new Integer(5);
        String name = 42;
        return undefinedCounter + boxed;
    }
}
