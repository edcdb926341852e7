# The two commands of the README, and the builds CI adds. Every build uses
# Ninja, as the developers' own builds do, so that a build folder made by
# hand and one made here never disagree about the generator. TW_WERROR=ON (as
# .ci/run sets) makes every warning an error; each configure states it, so a
# build folder never keeps CI's choice for a later plain build.
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)
GAME ?=
TW_WERROR ?= OFF
CONFIGURE = cmake -G Ninja -DTW_WARNINGS_AS_ERRORS=$(TW_WERROR)

.PHONY: run test test-sanitize package soak fuzz bench bench-build clean

# The replay harness and the example game too, so that the README's replay
# command and its command for the example work after either command.
run:
	scripts/install-deps.sh --stamp-dir $(BUILD) run
	$(CONFIGURE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target tumblewick tumblewick-replay example_game
	$(BUILD)/app/tumblewick $(GAME)

test:
	scripts/install-deps.sh --stamp-dir $(BUILD) test
	$(CONFIGURE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_BUILD_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	scripts/install-deps.sh --stamp-dir $(SAN_BUILD) test
	$(CONFIGURE) -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON -DTW_BUILD_TESTS=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian packages tumblewick (the game), tumblewick-data (the demo) and
# tumblewick-replay (the harness) in $(PACKAGE_BUILD)/packages, from a build
# of their own at Debian's level (-O2 -g, stripped in the packages) with
# Debian's hardening flags; the packages of an earlier version go first.
package:
	scripts/install-deps.sh --stamp-dir $(PACKAGE_BUILD) package
	$(CONFIGURE) -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_BUILD_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/packages/*.deb
	cd $(PACKAGE_BUILD) && cpack -G DEB -B packages

# Two hours of virtual time of seeded random play in the sanitizer build,
# memory sampled every SOAK_MARK virtual minutes (scripts/soak.sh).
SOAK_MINUTES ?= 120
SOAK_SEED ?= 1
SOAK_MARK ?= 10
soak:
	scripts/install-deps.sh --stamp-dir $(SAN_BUILD) test
	$(CONFIGURE) -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS) --target tumblewick-replay tumblewick-soakgen demo_game
	scripts/soak.sh $(SAN_BUILD) $(SOAK_MINUTES) $(SOAK_SEED) $(SOAK_MARK)

# The libFuzzer targets (clang), each run on its kept regression inputs and
# then fuzzed for FUZZ_SECONDS from its seed corpus.
fuzz:
	scripts/install-deps.sh --stamp-dir $(FUZZ_BUILD) fuzz
	CC=clang CXX=clang++ $(CONFIGURE) -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTW_BUILD_FUZZ=ON -DTW_BUILD_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tw_fuzz
	scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The benchmarks in a Release build with FFmpeg, as the game is built, so
# that the demo has its sounds (the walkthrough registers no decoder and
# never loads FFmpeg, so valgrind still runs it); BENCH_ARGS go to the
# benchmark program, e.g. BENCH_ARGS=--benchmark_filter=Sprites. Release at
# -O2, the level the game itself is built with.
# bench-build only builds them: CI does, so that a change elsewhere that
# breaks a benchmark is found when it is made.
bench: bench-build
	$(BENCH_BUILD)/bench/tumblewick-bench $(BENCH_ARGS)

bench-build:
	scripts/install-deps.sh --stamp-dir $(BENCH_BUILD) bench
	$(CONFIGURE) -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	  -DTW_WITH_FFMPEG=ON -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_programs

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)
