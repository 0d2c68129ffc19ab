# make run   installs what is missing, builds and starts Tamblorin
# make test  installs what is missing, builds and runs every test headless
# make format formats the C++ files changed against main (BASE=<commit> for another)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench format clean

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/tamblorin

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

format:
	@cmake $(if $(BASE),-DBASE=$(BASE)) -P cmake/FormatChanged.cmake

clean:
	@rm -rf $(BUILD)
