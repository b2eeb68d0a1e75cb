// Compiles without a message.
class Clean {
    int twice(int n) {
        return 2 * n;
    }
}
