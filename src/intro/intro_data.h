#pragma once
// What the intro's build puts beside the runtime: the arrays of the exported header, compiled as
// C (so each number is stored in its element type), their sizes in bytes, and the font and the
// module music as bytes, in the stored song's three parts (empty when the pack needs no font or
// has no music).

extern "C" {
extern unsigned char tdt[];
extern int textures_count;
extern int tnp[];
extern unsigned char track_data[];
extern unsigned char materials[];
extern short camera_data[];
extern short geo[];
extern short clones_data[];
extern const unsigned long wf_tdt_bytes, wf_tnp_bytes, wf_track_data_bytes, wf_materials_bytes,
    wf_camera_data_bytes, wf_geo_bytes, wf_clones_data_bytes;
extern const unsigned char wf_font[];
extern const unsigned long wf_font_bytes;
extern const unsigned char wf_music[], wf_music_frames[], wf_music_commands[];
extern const unsigned long wf_music_bytes, wf_music_frames_bytes, wf_music_commands_bytes;
}
