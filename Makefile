# Front door: `make demo` to try the program, `make test` to test it.
BUILD ?= build
JOBS ?= $(shell nproc)
MODE ?= rcon
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap build program test run demo bench fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

$(BUILD)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

# The whole suite runs twice: on the ordinary build, and on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan

$(ASAN_BUILD)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_SANITIZE=ON >/dev/null

test: build $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	scripts/run-tests $(BUILD) $(ASAN_BUILD)

# The program and the substitute server alone, without the tests.
program: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target veltrane veltrane-testserver

run: program
	$(BUILD)/veltrane

demo: program
	scripts/demo $(BUILD) $(MODE)

bench: build
	scripts/run-benchmarks $(BUILD)

fuzz:
	scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-*
