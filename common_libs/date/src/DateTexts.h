// Code page 932 texts of the date formats, as literals that join formats.
#pragma once

#define BND_NEN "\x94\x4E"            // 年
#define BND_GATSU "\x8C\x8E"          // 月
#define BND_NICHI "\x93\xFA"          // 日
#define BND_NENDO "\x94\x4E\x93\x78"  // 年度
