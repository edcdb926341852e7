# The two commands of the README, and the builds CI adds.
BUILD ?= build
JOBS ?= $(shell nproc)
GAME ?=

.PHONY: run test test-sanitize bench fuzz clean

run:
	scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target tumblewick
	$(BUILD)/app/tumblewick $(GAME)

test:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	scripts/install-deps.sh test
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-sanitize build-bench build-fuzz
