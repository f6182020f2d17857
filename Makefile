# The two set-up commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= default

.PHONY: deps build play test test-asan bench fuzz format clean
FUZZ_SECONDS ?= 60

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	@bash scripts/play.sh build/$(PRESET)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# Medians of 5 (the window cases under Xvfb when there is no display), then the callgrind
# instruction counts of the frame.
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target sq_bench seaquarry
	@$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x720x24") build/release/bench/sq_bench \
		--benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	@bash scripts/bench-callgrind.sh build/release

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
