// Warnings and notes, no error.
class WarningsOnly {
    int run() {
        Integer a = new Integer(1);
        Long b = new Long(2L);
        return a + (int) (long) b + new java.util.Date().getYear();
    }
}
