#!/usr/bin/env -S node --no-warnings
// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
// Runs a wasm32-wasi program under Node's WASI and exits with its exit
// code:  wasi-run.mjs PROGRAM.wasm ARGS...
// A trap, such as a load past the end of linear memory, exits non-zero.
import { readFile } from 'node:fs/promises';
import { argv, env, exit } from 'node:process';
import { WASI } from 'node:wasi';

const wasi = new WASI({
    version: 'preview1',
    args: argv.slice(2),
    env,
    preopens: { '/': '/' },
    returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(argv[2]));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
exit(wasi.start(instance));
