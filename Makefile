# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
DEMO_ROOT  ?= $(BUILD)/demo-root
# The installation Ostrand starts on: insurer, association or prefecture.
SITE       ?= insurer

.PHONY: all deps configure build test asan-test fuzz run clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The libraries and console program again, with AddressSanitizer and
# UndefinedBehaviorSanitizer.
asan-test: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWITH_ASAN=ON -DWITH_GUI=OFF -DWITH_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L lib --timeout 600

run: build
	@scripts/run-demo.sh $(BUILD) $(DEMO_ROOT) $(SITE)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
