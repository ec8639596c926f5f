#pragma once
// The browser has no font configuration: the page names its font file in
// MIPO_FONT, which the font library reads before asking here. FcInit fails,
// so nothing else below is reached.
extern "C" {
typedef unsigned char FcChar8;
typedef unsigned int FcChar32;
typedef int FcBool;
typedef struct _FcPattern FcPattern;
typedef struct _FcCharSet FcCharSet;
typedef struct _FcConfig FcConfig;
typedef enum { FcResultMatch, FcResultNoMatch } FcResult;
typedef enum { FcMatchPattern } FcMatchKind;
#define FC_CHARSET "charset"
#define FC_FILE "file"
inline FcBool FcInit(void) { return 0; }
inline FcPattern* FcNameParse(const FcChar8*) { return nullptr; }
inline FcBool FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) { return 0; }
inline void FcDefaultSubstitute(FcPattern*) {}
inline FcPattern* FcFontMatch(FcConfig*, FcPattern*, FcResult* r) { *r = FcResultNoMatch; return nullptr; }
inline FcResult FcPatternGetCharSet(FcPattern*, const char*, int, FcCharSet**) { return FcResultNoMatch; }
inline FcBool FcCharSetHasChar(const FcCharSet*, FcChar32) { return 0; }
inline FcResult FcPatternGetString(FcPattern*, const char*, int, FcChar8**) { return FcResultNoMatch; }
inline void FcPatternDestroy(FcPattern*) {}
}
