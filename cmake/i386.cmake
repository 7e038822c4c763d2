# 32-bit x86 build: Debian's i686 cross compiler with the :i386 multiarch
# libraries (tools/setup.sh installs both). The build machine runs the
# programs it builds as they are, so this is not treated as a cross build:
# the build's own generators and the tests run as in the native build.
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_ASM_COMPILER i686-linux-gnu-gcc)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
