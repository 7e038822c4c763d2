# quillmoor_embed_data(out_var name data_dir): generates an assembler file
# that embeds the four data files of data_dir into the object code with
# .incbin, so that the program reads them in place, and sets out_var to its
# path; compiled into a program, it provides the symbols declared in
# app/embedded_data.h.
function(quillmoor_embed_data out_var name data_dir)
  set(QM_EMBED_DIR "${data_dir}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}_data.S")
  configure_file("${PROJECT_SOURCE_DIR}/app/embedded_data.S.in" "${out}" @ONLY)
  set(files "${data_dir}/glosses.fst" "${data_dir}/glosses.bin"
            "${data_dir}/inflections.fst" "${data_dir}/inflections-multi.bin")
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${files}")
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
