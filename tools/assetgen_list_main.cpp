// The list of assetgen's files alone, for the build to read when it is configured.
#include "assetgen_list.h"

int main() {
    assetgen::PrintOutputFiles(stdout);
    return 0;
}
