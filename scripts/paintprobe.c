/* paintprobe [-z N] <reference.rgb> <game> [args]: starts the game and prints its pid,
   then the milliseconds from just before exec to its window being viewable and to the
   title picture being on the screen, and the CPU time the game's threads had used by
   then (from the scheduler's own count, to the microsecond: less swayed by a busy
   machine than the wall time). With -z N the window is N times as large and each
   picture pixel an N x N block; the field is then read back one device row per field
   row in N, through the middle of its blocks, so a poll moves as many bytes at any N. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <dirent.h>
#include <xcb/xcb.h>

enum { W = 400, H = 300, WIN_W = 401, WIN_H = 333, TIMEOUT_MS = 20000 };

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int zoom = 1;

/* Milliseconds of CPU the process's threads have run, the first field of each
   /proc/<pid>/task/<tid>/schedstat; -1 when it cannot be read. */
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *tasks = opendir(path);
    if (!tasks) return -1;
    double ns = 0;
    for (struct dirent *e; (e = readdir(tasks));) {
        if (e->d_name[0] == '.') continue;
        char stat[sizeof path + sizeof e->d_name + 16];
        snprintf(stat, sizeof stat, "%s/%s/schedstat", path, e->d_name);
        FILE *f = fopen(stat, "r");
        double v;
        if (f && fscanf(f, "%lf", &v) == 1) ns += v;
        if (f) fclose(f);
    }
    closedir(tasks);
    return ns / 1e6;
}

static xcb_window_t find_window(xcb_connection_t *c, xcb_window_t root) {
    xcb_window_t found = 0;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), NULL);
    if (!tree) return 0;
    xcb_window_t *kids = xcb_query_tree_children(tree);
    for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && !found; --i) {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), NULL);
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), NULL);
        if (g && a && g->width == WIN_W * zoom && g->height == WIN_H * zoom &&
            a->map_state == XCB_MAP_STATE_VIEWABLE)
            found = kids[i];
        free(g);
        free(a);
    }
    free(tree);
    return found;
}

/* At zoom 1 the whole field in one request, as ever; at zoom N one request a row. */
static int shows_title(xcb_connection_t *c, xcb_window_t w, const unsigned char *ref) {
    xcb_get_image_cookie_t asked[H];
    const int width = W * zoom, n = (H + zoom - 1) / zoom;
    const int requests = zoom == 1 ? 1 : n, height = zoom == 1 ? H : 1;
    for (int r = 0; r < requests; ++r)
        asked[r] = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0,
                                 r * zoom * zoom + zoom / 2, width, height, ~0u);
    int same = 0, all = 1;
    for (int r = 0; r < requests; ++r) {
        xcb_get_image_reply_t *img = xcb_get_image_reply(c, asked[r], NULL);
        if (!img || xcb_get_image_data_length(img) < width * height * 4) {
            all = 0;
        } else {
            const unsigned char *p = xcb_get_image_data(img); /* B G R x per pixel */
            for (int y = 0; y < height; ++y) {
                const unsigned char *line = ref + 3 * W * ((r + y) * zoom);
                for (int x = 0; x < width; ++x, p += 4) {
                    const unsigned char *q = line + 3 * (x / zoom);
                    same += p[2] == q[0] && p[1] == q[1] && p[0] == q[2];
                }
            }
        }
        free(img);
    }
    return all && same * 10 >= n * width * 9;
}

int main(int argc, char **argv) {
    if (argc > 2 && strcmp(argv[1], "-z") == 0) {
        zoom = atoi(argv[2]);
        if (zoom < 1 || zoom > 8) return 2;
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) return 2;
    static unsigned char ref[W * H * 3];
    FILE *f = fopen(argv[1], "rb");
    if (!f || fread(ref, 1, sizeof ref, f) != sizeof ref) return 2;
    fclose(f);
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 2;
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    const double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    printf("pid %d\n", (int)pid);
    fflush(stdout);
    double window_ms = -1;
    xcb_window_t w = 0;
    while (now_ms() - t0 < TIMEOUT_MS) {
        if (!w && (w = find_window(c, root))) window_ms = now_ms() - t0;
        if (w && shows_title(c, w, ref)) {
            const double painted = now_ms() - t0;
            printf("window %.0f\npainted %.0f\ncpu %.1f\n", window_ms, painted, cpu_ms(pid));
            return 0;
        }
        usleep(1000);
    }
    printf("window %.0f\npainted -1\n", window_ms);
    return 1;
}
