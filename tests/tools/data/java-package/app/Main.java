/*
 * A program of two files in the package app. The declaration comes after this comment
 * and after a line comment that names another package.
 */
// package elsewhere;
package app;

public class Main {
    public static void main(String[] args) {
        Helper h = new Helper();
        System.out.println(h.greet("world"));
        int x = "not a number";
    }
}
