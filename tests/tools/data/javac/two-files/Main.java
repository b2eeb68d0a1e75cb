// Compiled as the document; Helper.java beside it is found through the source path.
public class Main {
    public static void main(String[] args) {
        Helper h = new Helper();
        System.out.println(h.greet("world"));
        int x = "not a number";
    }
}
