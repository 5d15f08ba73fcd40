// The constant tables behind the character classes: the Thai keyboard layout and the mouse
// palette's letter groups.
#include "data/chartables.h"

namespace kanokpad {

// Row by row, 16 typed characters each, from 0x20 to 0x7F.
const KeyTable KeyboardLayout({
    0x20, 0x2E, 0x2E, 0xF2, 0xF3, 0xF4, 0xDF, 0xA7, 0xF6, 0xF7, 0xF5, 0xF9, 0xC1, 0xA2, 0xE3, 0xBD,
    0xA8, 0xC5, 0x2F, 0x2D, 0xC0, 0xB6, 0xD8, 0xD6, 0xA4, 0xB5, 0xAB, 0xC7, 0xB2, 0xAA, 0xCC, 0x3F,
    0xF1, 0xC4, 0x25, 0xA9, 0xAF, 0xAE, 0xE2, 0xAC, 0xE7, 0xB3, 0xEB, 0xC9, 0xC8, 0x3F, 0xEC, 0xCF,
    0xAD, 0xF0, 0xB1, 0xA6, 0xB8, 0xEA, 0xCE, 0x22, 0x29, 0x2B, 0x28, 0xBA, 0x5C, 0xC5, 0xD9, 0xF8,
    0x60, 0xBF, 0xD4, 0xE1, 0xA1, 0xD3, 0xB4, 0xE0, 0xE9, 0xC3, 0xE8, 0xD2, 0xCA, 0xB7, 0xD7, 0xB9,
    0xC2, 0xE6, 0xBE, 0xCB, 0xD0, 0xD5, 0xCD, 0xE4, 0xBB, 0xD1, 0xBC, 0xB0, 0x7C, 0x2C, 0x7E, 0x7F,
});

// Most groups hold the letters and vowels that sound like their Latin label; the labels
// without such a sound (#, Q, X, Z) hold the digits, marks and signs.
const GroupTable LetterGroups({{
    {'#', "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9"}, // Thai digits zero to nine
    // sara aa, mai han-akat, sara a, sara am, sara ai maimuan, sara ai maimalai
    {'A', "\xD2\xD1\xD0\xD3\xE3\xE4"},
    {'B', "\xBA"},                 // bo baimai
    {'C', "\xA8\xAA\xA9\xAC"},     // cho chan, cho chang, cho ching, cho choe
    {'D', "\xB4\xAE"},             // do dek, do chada
    {'E', "\xE0\xE1"},             // sara e, sara ae
    {'F', "\xBF\xBD"},             // fo fan, fo fa
    {'G', "\xA1"},                 // ko kai
    {'H', "\xCB\xCE"},             // ho hip, ho nokhuk
    {'I', "\xD4\xD5\xD6\xD7"},     // sara i, sara ii, sara ue, sara uee
    {'J', "\xA8\xAA\xA9\xAC"},     // the group of C
    {'K', "\xA4\xA2\xA6\xA3\xA5"}, // kho khwai, kho khai, kho rakhang, kho khuat, kho khon
    {'L', "\xC5\xCC\xC6"},         // lo ling, lo chula, lu
    {'M', "\xC1\xD3"},             // mo ma, sara am
    {'N', "\xB9\xA7\xB3"},         // no nu, ngo ngu, no nen
    {'O', "\xCD\xE2"},             // o ang, sara o
    {'P', "\xBB\xBE\xBC\xC0"},     // po pla, pho phan, pho phung, pho samphao
    {'Q', "\xE7\xEC"},             // maitaikhu, thanthakhat
    {'R', "\xC3\xC4"},             // ro rua, ru
    {'S', "\xCA\xC8\xAB\xC9"},     // so sua, so sala, so so, so rusi
    // tho thahan, to tao, tho thung, tho thong, tho phuthao, to patak, tho than, tho nangmontho
    {'T', "\xB7\xB5\xB6\xB8\xB2\xAF\xB0\xB1"},
    {'U', "\xD8\xD9"},         // sara u, sara uu
    {'V', "\xC7"},             // wo waen
    {'X', "\xCF\xE6\xE5"},     // paiyannoi, maiyamok, lakkhangyao
    {'Y', "\xC2\xAD"},         // yo yak, yo ying
    {'Z', "\xE8\xE9\xEA\xEB"}, // mai ek, mai tho, mai tri, mai chattawa
}});

} // namespace kanokpad
