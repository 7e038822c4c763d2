# Generates an assembler file that embeds the four data files of a directory
# into the object code with .incbin, so the program reads them in place.
# Gives a static library target `name` that provides the symbols declared in
# app/embedded_data.h.
function(quillmoor_embed_data name data_dir)
  set(QM_EMBED_DIR "${data_dir}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}.S")
  configure_file("${PROJECT_SOURCE_DIR}/app/embedded_data.S.in" "${out}" @ONLY)
  add_library(${name} STATIC "${out}")
  set(files "${data_dir}/glosses.fst" "${data_dir}/glosses.bin"
            "${data_dir}/inflections.fst" "${data_dir}/inflections-multi.bin")
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${files}")
endfunction()
