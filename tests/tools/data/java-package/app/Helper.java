package app;

public class Helper {
    public String greet(String who) {
        return "Hello, " + who;
    }
}
