/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * One real error of the kind named by the argument, for the sanitizer and
 * valgrind builds to report: a build whose tool misses it, or reports it
 * and exits 0, would pass the suite whatever the library did.
 *   canary heap-over-read | signed-overflow | data-race
 */
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Volatile, so that no compiler drops a read whose value goes unused. */
static volatile int shared;
static volatile unsigned char sink;

static void *race(void *unused)
{
    (void)unused;
    shared = shared + 1;
    return NULL;
}

int main(int argc, char **argv)
{
    const char *kind = argc > 1 ? argv[1] : "";
    /* A size and a value known only at run time, so that no compiler sees
     * the error coming. */
    size_t size = strlen(kind);
    if (strcmp(kind, "heap-over-read") == 0) {
        unsigned char *block = malloc(size);
        if (block == NULL)
            return 2;
        memset(block, 0, size);
        sink = block[size];
        free(block);
    } else if (strcmp(kind, "signed-overflow") == 0) {
        int big = INT_MAX - 1 + (int)(size % 2);
        shared = big + (int)size;
    } else if (strcmp(kind, "data-race") == 0) {
        pthread_t thread;
        if (pthread_create(&thread, NULL, race, NULL) != 0)
            return 2;
        shared = shared + 1;
        pthread_join(thread, NULL);
    } else {
        (void)fprintf(stderr, "canary: no such error: %s\n", kind);
        return 2;
    }
    (void)printf("canary: %s not reported\n", kind);
    return 0;
}
