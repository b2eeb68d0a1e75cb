// Beside Main.java, which uses it; its error is reported in the compile of Main.java.
public class Helper {
    public String greet(String who) {
        int y = "oops";
        return "Hello, " + who;
    }
}
