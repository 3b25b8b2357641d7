# The two commands a newcomer needs: `make run` and `make test`.
BUILD      ?= build
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc)
# WERROR=ON makes every compiler warning an error, as CI builds (.ci/run).
WERROR     ?= OFF

.PHONY: deps configure build run test bench fuzz soak sanitize dist deb clean

deps:
	@./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DDOROBERA_WERROR=$(WERROR) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/dorobera

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	    ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	./$(BUILD)/bench_frame

sanitize:
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    $(MAKE) test BUILD=build-asan BUILD_TYPE=RelWithDebInfo CMAKE_ARGS=-DDOROBERA_SANITIZE=ON

fuzz:
	WITH_FUZZ=1 ./scripts/install-deps.sh
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOROBERA_FUZZ=ON \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	./scripts/run-fuzzers.sh build-fuzz $(or $(FUZZ_SECONDS),60)

soak: build
	cd $(BUILD) && SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen ./soak $(or $(SOAK_SECONDS),600)

dist: build
	cd $(BUILD) && cpack -G TGZ

# The Debian package of the installed game (/usr/games/dorobera and its data),
# checked by lintian; what lintian still says is explained in packaging/lintian-warnings.txt.
deb: build
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/dorobera_*.deb

clean:
	rm -rf build build-asan build-fuzz
