// The studio's own library that happens to be called `engine`.
int studioEngineVersion() {
    return 1;
}
