# Third-party libraries, all from the packages in tools/dev/packages.txt. Each is the target `PkgConfig::<name>`.
# GLM, Asio, CLI11 and nlohmann-json are headers only, and fmt is linked to every module.

find_package(PkgConfig REQUIRED)
function(find_packaged name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
endfunction()

find_packaged(benchmark benchmark)
find_packaged(curl libcurl)
find_packaged(egl egl)
find_packaged(fmt fmt)
find_packaged(freetype freetype2)
find_packaged(gles glesv2)
find_packaged(gtest gmock gtest)
find_packaged(httplib cpp-httplib)
find_packaged(icu icu-uc icu-i18n)
find_packaged(jpeg libturbojpeg)
find_packaged(openal openal)
find_packaged(openssl openssl)
find_packaged(opus opus)
find_packaged(opusenc libopusenc)
find_packaged(opusfile opusfile)
find_packaged(png libpng)
find_packaged(pugixml pugixml)
find_packaged(sdl sdl2)
find_packaged(secret libsecret-1)
find_packaged(sndfile sndfile)
find_packaged(sqlite sqlite3)
find_packaged(stb stb)
find_packaged(zlib zlib)

# Box2D ships no pkg-config file; link it as `box2d::box2d`.
find_package(box2d REQUIRED)

# Libraries that the program loads by itself the first time that a feature needs them, so that a start does not pay
# for them: `PkgConfig::<name>_headers` gives their headers, and links nothing.
foreach(name curl openal secret)
    add_library(PkgConfig::${name}_headers INTERFACE IMPORTED GLOBAL)
    foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_OPTIONS)
        get_target_property(value PkgConfig::${name} ${property})
        if(value)
            set_property(TARGET PkgConfig::${name}_headers PROPERTY ${property} ${value})
        endif()
    endforeach()
    set_property(TARGET PkgConfig::${name}_headers PROPERTY INTERFACE_LINK_LIBRARIES ${CMAKE_DL_LIBS})
endforeach()
