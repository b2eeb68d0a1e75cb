// A folder whose name holds a colon, a number and a colon.
class OddFolder {
    void run() {
        int size = "text";
    }
}
