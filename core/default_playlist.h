#pragma once

// The playlist a new object starts with, as TrackEntry texts: audio|title|artist|image.
inline constexpr const char16_t* kDefaultPlaylist[] = {
    u"https://media.example.com/marvane/audio/01.mp3|Morning Tide|The Harbour Lights|https://media.example.com/marvane/covers/01.jpg",
    u"https://media.example.com/marvane/audio/02.mp3|Paper Lanterns|Iris Vale|https://media.example.com/marvane/covers/02.jpg",
    u"https://media.example.com/marvane/audio/03.mp3|Copper Skies|Northbound Trio|https://media.example.com/marvane/covers/03.jpg",
    u"https://media.example.com/marvane/audio/04.mp3|Slow Orbit|Mira Castell|https://media.example.com/marvane/covers/04.jpg",
    u"https://media.example.com/marvane/audio/05.mp3|Glass Garden|The Quiet Engines|https://media.example.com/marvane/covers/05.jpg",
    u"https://media.example.com/marvane/audio/06.mp3|Last Light Home|Juno Park|https://media.example.com/marvane/covers/06.jpg",
};
