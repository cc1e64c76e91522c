/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * A shared library of one empty function, linked as libtambrix is: what the
 * C start files bring to any shared library of this platform (constructors
 * of their own, weak imports), which the export check allows and no more.
 */
void tambrix_start_files_only(void);

void tambrix_start_files_only(void) {}
