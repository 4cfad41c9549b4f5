# Writes to OUTPUT a line "folder digest" for each sub-folder of the baker. A digest covers the folder's code, and
# the recipe language and pack layouts that all of them build on.

file(GLOB shared ${ROOT}/tools/bake/recipe/* ${ROOT}/src/engine/assets/pack/*)
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT}/tools/bake ${ROOT}/tools/bake/*)
set(lines "")
foreach(folder IN LISTS folders)
    file(GLOB own ${ROOT}/tools/bake/${folder}/*.cpp ${ROOT}/tools/bake/${folder}/*.h)
    if(own)
        set(digests "")
        foreach(file IN LISTS own shared)
            file(SHA256 ${file} digest)
            string(APPEND digests ${digest})
        endforeach()
        string(SHA256 digest ${digests})
        string(APPEND lines "${folder} ${digest}\n")
    endif()
endforeach()
file(WRITE ${OUTPUT} "${lines}")
