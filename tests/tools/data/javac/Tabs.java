// Tab-indented source.
class Tabs {
	int run() {
		return	missing;
	}
}
