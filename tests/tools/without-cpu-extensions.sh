#!/bin/sh
# Runs a command with glibc's maths and Qt's drawing both on their plain SSE2
# paths (no FMA, no AVX, no SSE4) and libjpeg without its SIMD code, so that a
# test can show that what it compares does not depend on which variant of
# atan, tan, sin or a blend the processor gets. Child processes (the replay
# harness) inherit the same paths.
#   without-cpu-extensions.sh COMMAND [ARGUMENT...]
export QT_NO_CPU_FEATURE="sse3 ssse3 sse4.1 sse4.2 avx avx2 fma f16c avx512f bmi bmi2"
export JSIMD_FORCENONE=1
export GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX2,-AVX,-FMA,-FMA4
exec "$@"
