// An operator alone on its line: javac quotes that line, then puts its caret line under it.
class CaretOnlyLine {
    int mix(int a, String b) {
        return a
            ^
            b;
    }
    int after() {
        return missing;
    }
}
