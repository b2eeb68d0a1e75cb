// A caret in the source: the XOR operator.
class CaretInSource {
    int mask(int flags) {
        int x = flags ^ 3;
        return flags ^ "bits";
    }
}
