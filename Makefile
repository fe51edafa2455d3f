# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
DEMO_ROOT  ?= $(BUILD)/demo-root
# The installation Ostrand starts on: insurer, association or prefecture.
SITE       ?= insurer

.PHONY: all deps configure build test asan-test run clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Everything again, the GUI included, with AddressSanitizer and
# UndefinedBehaviorSanitizer; the library tests and the GUI tests
# (offscreen) run on it, those in a real X window are not built.
asan-test: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWITH_ASAN=ON -DWITH_GUI=ON -DWITH_BENCHMARKS=OFF -DWITH_WINDOW_TESTS=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -L 'lib|gui' --timeout 600

# Only what the demo installation holds; `make test` builds the rest.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target demo
	@scripts/run-demo.sh $(BUILD) $(DEMO_ROOT) $(SITE)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
