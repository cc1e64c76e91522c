/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * Sorting with tambrix: words without regard to case, and fixed-size binary
 * records by their raw bytes.
 */
#include <stdio.h>
#include <stdlib.h>

#include <tambrix/str.h>

struct record {
    unsigned char key[4]; /* big-endian, so byte order is numeric order */
    const char *name;
};

static int compare_words(const void *a, const void *b)
{
    return TAMBRIX_strcasecmp(*(const char *const *)a, *(const char *const *)b);
}

static int compare_records(const void *a, const void *b)
{
    const struct record *ra = a;
    const struct record *rb = b;
    return TAMBRIX_memcmp(ra->key, rb->key, sizeof ra->key);
}

int main(void)
{
    const char *words[] = {"banana", "Apple", "cherry", "apricot", "Banana"};
    struct record records[] = {
        {{0x00, 0x01, 0x00, 0x00}, "65536"},
        {{0x00, 0x00, 0x00, 0xff}, "255"},
        {{0x80, 0x00, 0x00, 0x00}, "2147483648"},
        {{0x00, 0x00, 0x01, 0x00}, "256"},
    };
    size_t nwords = sizeof words / sizeof words[0];
    size_t nrecords = sizeof records / sizeof records[0];
    size_t i;

    qsort(words, nwords, sizeof words[0], compare_words);
    for (i = 0; i < nwords; i++)
        printf("%s%s", i ? " " : "", words[i]);
    printf("\n");

    qsort(records, nrecords, sizeof records[0], compare_records);
    for (i = 0; i < nrecords; i++)
        printf("%s%s", i ? " " : "", records[i].name);
    printf("\n");
    return 0;
}
