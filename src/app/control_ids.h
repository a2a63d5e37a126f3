#pragma once
// The numbers of the tool windows' controls, beside the menu commands' numbers of
// command_table.h. A control carries its number as its object name ("ctl1089"), by which tests and
// layouts find it, and a field's number names what its edits change. Numbers repeat from one
// window to the next, never within one.

#include <array>

namespace wf::app::control {

namespace objects {
inline constexpr int kCreate = 1082, kCopy = 1098, kDelete = 1099;
inline constexpr int kIndex = 1083, kFirst = 1027, kPrevious = 1036, kNext = 1081, kLast = 1155;
inline constexpr int kKind = 1072;
inline constexpr int kX = 1089, kY = 1090, kZ = 1091, kNormal = 1084;
inline constexpr int kGridU = 1004, kGridV = 1003;
// The size buttons: x, y, z and all three.
inline constexpr std::array<int, 4> kSizeAxes = {1076, 1077, 1078, 1079};
inline constexpr int kSize = 1007, kSizeCoarse = 1080, kSizeFine = 1094;
inline constexpr int kBlend = 1074, kTexture = 1202, kMaterial = 1203;
inline constexpr int kRepeatU = 1006, kRepeatV = 1005;
inline constexpr int kCloneMode = 1008, kCloneCount = 1153, kCoeff1 = 1156, kCoeff2 = 1157;
inline constexpr int kFewerClones = 1151, kMoreClones = 1152;
inline constexpr int kSetControlObject = 1028, kLocCS = 1029, kGlCS = 1030;
inline constexpr int kResetControlObject = 1031;
inline constexpr int kList = 1233, kUp = 1032, kDown = 1033;
}  // namespace objects

namespace modifiers {
inline constexpr int kPrevious = 1101, kNext = 1103, kLast = 1104;
inline constexpr int kIndex = 1102, kCount = 1115, kKind = 1100;
// The pages of the kinds: form, selection, texture, animation.
inline constexpr int kFormPage = 1195, kSelectionPage = 1196, kTexturePage = 1197;
inline constexpr int kAnimationPage = 1199;
inline constexpr int kX = 1109, kY = 1110, kZ = 1111;
inline constexpr int kCreate = 1113, kDelete = 1114, kUp = 1027, kDown = 1028;
inline constexpr int kP1 = 1105, kP2 = 1008, kP1Label = 1162, kP2Label = 1163;
inline constexpr int kP1Less = 1048, kP1More = 1047, kP2Less = 1052, kP2More = 1051;
inline constexpr int kLog = 1201;
}  // namespace modifiers

namespace material {
inline constexpr int kPrevious = 1089, kNext = 1090, kIndex = 1091, kName = 1200;
inline constexpr int kReset = 1073;
// Ambient, diffuse and specular: their swatches, and their sliders (red, green, blue).
inline constexpr std::array<int, 3> kSwatches = {1166, 1167, 1165};
inline constexpr std::array<std::array<int, 3>, 3> kColourSliders = {
    {{1032, 1033, 1034}, {1029, 1030, 1031}, {1036, 1025, 1026}}};
inline constexpr int kPower = 1088, kDepth = 1092;
inline constexpr int kStage1Type = 1002, kStage2Type = 1003;
inline constexpr int kStage1Texture = 1004, kStage2Texture = 1005, kDisplaceMap = 1203;
}  // namespace material

namespace texture {
inline constexpr int kOperations = 1039, kTabs = 1077, kCommands = 1038;
inline constexpr int kPrerender = 1197, kOk = 1035, kChange = 1037, kInsert = 1040;
inline constexpr int kDelete = 1031, kClearAll = 1032;
inline constexpr int kPrevious = 1033, kNext = 1034, kIndex = 1000, kName = 1199;
inline constexpr int kDefaults = 1027, kKind = 1002, kSize = 1001, kFunction = 1052;
// The parameter rows, row 1 first.
inline constexpr std::array<int, 7> kRowLabels = {1047, 1048, 1049, 1050, 1051, 1053, 1055};
inline constexpr std::array<int, 7> kRowSliders = {1044, 1026, 1029, 1041, 1042, 1043, 1054};
inline constexpr std::array<int, 7> kRowFields = {1045, 1046, 1006, 1007, 1008, 1009, 1010};
inline constexpr std::array<int, 7> kRowLess = {1058, 1062, 1064, 1066, 1068, 1070, 1072};
inline constexpr std::array<int, 7> kRowMore = {1061, 1063, 1065, 1067, 1069, 1071, 1073};
}  // namespace texture

namespace sample {
inline constexpr int kOperations = 1226, kCommands = 1225;
inline constexpr int kAdd = 1218, kDelete = 1219, kUp = 1230, kDown = 1231;
inline constexpr int kView = 1228, kScroll = 1024, kZoom = 1017;
inline constexpr int kPrevious = 1027, kNext = 1029, kNumber = 1229, kPlay = 1028;
inline constexpr int kSaveLog = 1046, kSaveWave = 1045, kLoadSample = 1233, kSaveSample = 1234;
inline constexpr int kLoadPack = 1232, kSavePack = 1038, kOperationName = 1222;
// The seven parameter rows: label, slider, "-", "+", field.
struct Row {
  int label, slider, less, more, field;
};
inline constexpr std::array<Row, 7> kRows = {{{1204, 1018, 1030, 1031, 1205},
                                              {1207, 1019, 1032, 1033, 1206},
                                              {1209, 1020, 1034, 1035, 1208},
                                              {1211, 1021, 1036, 1037, 1210},
                                              {1213, 1022, 1039, 1040, 1212},
                                              {1215, 1023, 1041, 1042, 1214},
                                              {1217, 1025, 1043, 1044, 1216}}};
}  // namespace sample

}  // namespace wf::app::control
