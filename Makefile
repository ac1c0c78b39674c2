# make run      builds what a machine boots (not the tests) and boots the demo
#               machine (made on first use: user demo and a small store) into
#               the desktop
# make test     builds everything and runs every test through CTest
# make install  puts win, ordano-store, their manual pages and the module stubs
#               under PREFIX (default /usr/local)
# Each installs what the build needs first.

BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
DEMO      ?= demo-machine
# The first program of the demo session; empty: SYSTEM.INI's shell, the desktop.
DEMO_PROGRAM ?=
CMAKE_ARGS ?=
PREFIX    ?= /usr/local

.PHONY: all deps configure build machine-programs run install test archive-soak asan fuzz bench clean format contact-sheet

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) --parallel $(JOBS)

# The host program and the files a new machine gets; no test.
machine-programs: configure
	cmake --build $(BUILD) --parallel $(JOBS) --target machine_programs

run: machine-programs
	@test -f $(DEMO)/machine.ini || ./scripts/make-demo-machine.sh $(BUILD) $(DEMO)
	$(BUILD)/bin/win --machine $(DEMO) $(DEMO_PROGRAM)

install: configure
	cmake --build $(BUILD) --parallel $(JOBS) --target installation
	cmake --install $(BUILD) --prefix $(PREFIX)

test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error --parallel $(JOBS)

# The four-user archive test, long: ARCHIVE_OPERATIONS per user, with its figures.
ARCHIVE_OPERATIONS ?= 10000
archive-soak: build
	ORDANO_ARCHIVE_OPERATIONS=$(ARCHIVE_OPERATIONS) $(BUILD)/tests/filing_move_copy_crash_tests --gtest_filter='SharedArchive.*'

# Address and undefined-behaviour sanitizers over the whole test suite.
asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORDANO_SANITIZE=ON
	cmake --build build-asan --parallel $(JOBS)
	ctest --test-dir build-asan --output-on-failure --no-tests=error --parallel $(JOBS)

# Every libFuzzer target for a bounded time (FUZZ_SECONDS each).
FUZZ_SECONDS ?= 30
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDANO_FUZZ=ON
	cmake --build build-fuzz --parallel $(JOBS)
	./scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# Every dialog, menu, icon and cursor of every module on contact sheets, for
# review by eye: BUILD/artifacts/resources/MODULE_{dialogs,menus,pictures}.png.
contact-sheet: build
	$(BUILD)/bin/resource_contact_sheet $(BUILD)/artifacts/resources

# Benchmarks print figures beside their baselines; never part of `make test`.
bench: build
	./scripts/run-benchmarks.sh $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-fuzz
