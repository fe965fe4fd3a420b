# Shardkeep: `make play` builds and starts the game, `make test` builds and runs every test.
# Both install what the build needs on a fresh Debian machine first.

BUILD ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
RELEASE_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
# The configuration `make build` makes (CMakePresets.json): ci builds everything the tests
# cover; PRESET=dev leaves out packaging and keeps asserts on.
PRESET ?= ci
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all setup build build-release play test test-unit test-fuzz test-sanitize bench balance clean install package \
        check-package test-crash web serve-web test-web golden

all: build

setup:
	@scripts/install-deps.sh

build: setup
	cmake --preset $(PRESET) -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

# The optimised build a packager makes (no benchmarks, no fuzzer); CI builds it to keep it working.
build-release: setup
	cmake --preset release -B $(RELEASE_BUILD)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD) $(ARGS)

# Every test, then the fuzz targets fuzzed.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-fuzz

# The pass to run while editing: the tests labelled unit, a few seconds.
test-unit: build
	ctest --test-dir $(BUILD) -L unit --output-on-failure -j $(JOBS)

# The fuzz targets built with clang (the fuzz preset) and each fuzzed for 10 s over its corpus;
# skipped where clang++-14 is missing.
test-fuzz: setup
	@if command -v clang++-14 >/dev/null 2>&1; then \
	  cmake --preset fuzz -B $(FUZZ_BUILD) && cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets && \
	  ctest --test-dir $(FUZZ_BUILD) -L fuzz --output-on-failure -j $(JOBS); \
	else echo "test-fuzz: skipped, clang++-14 is not installed"; fi

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: setup
	cmake --preset asan -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# 100,000 frames of seeded random input under AddressSanitizer and UndefinedBehaviorSanitizer
# (MONKEY_SEED=N picks the seed; without it the monkey picks one and prints it): fails on a
# crash, a sanitizer report, a pool that loses copies or a store that no longer loads.
MONKEY_SEED ?=
SANITIZER_RUN = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp
monkey: setup
	cmake --preset asan -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target shardkeep
	$(SANITIZER_RUN) $(ASAN_BUILD)/app/shardkeep --monkey$(if $(MONKEY_SEED),=$(MONKEY_SEED))

# 20 whole runs of the bot back to back in one process, from the menu: pools, gold, the reloaded
# scene and resident memory checked after each.
soak: build
	$(BUILD)/app/shardkeep --soak=20 --autoplay

# Installs the game under PREFIX (bin/, share/shardkeep/data, the desktop entry, icons, the
# metainfo and the man page); DESTDIR=... stages it in another root.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, in $(BUILD)/packages/.
package: build
	cmake --build $(BUILD) --target package

# The package checked as a player gets it: lintian, its dependencies, and the installed game
# run from a scratch root outside the source tree.
check-package: package
	scripts/check-package.sh $(BUILD)

# The golden replays re-made and their digests written (tests/golden/digests.txt), for a change
# that means to alter play: the bot's bossfight recorded again, the daily attempt played again.
golden: build
	tests/golden/golden.sh regenerate $(BUILD)/app/shardkeep

# The store's crash test at full length: 1,000 writers killed with SIGKILL mid-write.
test-crash: build
	SHARDKEEP_STORE_KILLS=1000 $(BUILD)/tests/crash/crash_tests --gtest_filter='StoreKillTest.*'

# The engine's benchmarks, then drawing in a window on Mesa's CPU renderer under Xvfb (the
# late-game scene with everything in view, then with the enemies spread round the view), and
# the same scene through the software renderer that screenshots use; the window's way to its first
# picture (on all cores and on two) and its resident memory in the late game; the window's own
# frame over a minute of the bot's late game, and the enemies it holds at 60 fps.
RENDER_BENCH = xvfb-run -a -s "-screen 0 1280x720x24" $(BUILD)/bench/render_bench
bench: build
	$(BUILD)/bench/engine_bench --benchmark_counters_tabular=true
	$(RENDER_BENCH)
	$(RENDER_BENCH) --spread 3
	$(RENDER_BENCH) --renderer software --spread 3 --frames 60
	bench/window/first_picture.sh $(BUILD)/app/shardkeep
	taskset -c 0,1 bench/window/first_picture.sh $(BUILD)/app/shardkeep
	bench/window/window_memory.sh $(BUILD)/app/shardkeep lategame 30 | tail -1
	bench/window/frame_times.sh $(BUILD)/app/shardkeep lategame 60
	bench/window/crowd_at_60.sh $(BUILD)/app/shardkeep | tail -1

# Seeded bot runs, 100 of each character with the damage card policy, in parallel processes, and
# their report in $(BUILD)/balance/report.html (lines in runs.jsonl). Not part of the tests.
# BALANCE_ARGS="--runs 20 --policies damage,turrets" passes options (shardkeep balance --help).
balance: build
	$(BUILD)/app/shardkeep balance --out $(BUILD)/balance --jobs $(JOBS) $(BALANCE_ARGS)

# The game as a web page in $(WEB_BUILD)/page/: installs Emscripten and builds SDL2, SDL2_ttf,
# freetype and zlib from Debian's sources the first time (kept in ~/.cache/shardkeep-web/).
web:
	@JOBS=$(JOBS) scripts/build-web.sh $(WEB_BUILD)

# Serves the page on http://127.0.0.1:$(WEB_PORT)/ for a browser on this machine.
serve-web: web
	@scripts/serve-web.sh $(WEB_BUILD)/page $(WEB_PORT)

# The page in headless Chromium: loads, plays with keys, mouse and touch, survives a reload,
# heals a damaged store, keeps a link's runs out of the save, pauses in a hidden tab and on an
# upright phone, and keeps to its pixel budget. The page itself tells where its buttons are.
test-web: web
	@scripts/test-web.sh $(WEB_BUILD)/page

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD)
