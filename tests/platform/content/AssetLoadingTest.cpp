/*
 * Checks how sounds, sprites, texts, data assets and layer names get from files into the engine.
 * The decoder tests need no engine: they build WAV bytes in memory and pass them straight to
 * DecodeWav. The others point the current store at the fixture content or at a temporary root,
 * then load by a path without extension. Failures are expected as exceptions that name the file,
 * except where a test shows a null, an empty list or a stored fault instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "ContentTestSupport.h"
#include "platform/content/ContentError.h"
#include "platform/content/WavDecoder.h"

namespace engine::probe {
namespace {

// A RIFF/WAVE file: a format chunk of the given fields, optional chunks, then the data.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::int16_t>& samples, const std::string& extraChunks = {}) {
  std::string body = "WAVE";
  // WAV numbers are little-endian, so the low byte goes first: 0xFFFE is appended as FE FF. u32
  // sends its low half first for the same reason.
  auto u16 = [&body](std::uint16_t v) { body += static_cast<char>(v & 0xFF), body += static_cast<char>(v >> 8); };
  auto u32 = [&](std::uint32_t v) { u16(static_cast<std::uint16_t>(v & 0xFFFF)), u16(static_cast<std::uint16_t>(v >> 16)); };
  body += "fmt ";
  // The extensible format adds 24 bytes to the 16 basic ones: a two-byte extension size and the 22
  // bytes it announces (2 + 4 + 2 + 14, written below).
  u32(format == 0xFFFE ? 40 : 16);
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(bits);
  if (format == 0xFFFE) {
    u16(22);
    u16(bits);
    u32(0);
    u16(1);  // the PCM sub-format
    // The explicit length is needed because the literal holds zero bytes; without it the string
    // would end at the first one.
    body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  // Copied in as given, so the caller supplies the chunk's name, size and padding. The LIST chunk
  // used below declares 3 bytes but takes up 4, since RIFF chunks are padded to an even length; a
  // reader that skips only 3 would miss the data chunk.
  body += extraChunks;
  body += "data";
  // Samples are written as two bytes whatever bits says, so the 8-bit case differs from a good
  // file only in its header fields.
  u32(static_cast<std::uint32_t>(samples.size() * 2));
  // The cast keeps the bit pattern of negative samples: -1200 becomes 0xFB50 and is stored as 50
  // FB.
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  std::string file = "RIFF";
  // The RIFF size counts everything after itself, starting with "WAVE". For the six mono samples
  // that is 4 + 24 for the format chunk + 20 for the data chunk = 48.
  const auto size = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) file += static_cast<char>((size >> (8 * i)) & 0xFF);
  file += body;
  return {file.begin(), file.end()};
}

TEST(WavDecoderTest, ReadsSixteenBitPcm) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int rate, channels;
    std::vector<std::int16_t> samples;
  };
  const std::vector<std::int16_t> tone = {0, 1200, -1200, 32767, -32768, 7};
  const Case cases[] = {
      {"mono", Wav(1, 1, 44100, 16, tone), 44100, 1, tone},
      {"stereo", Wav(1, 2, 22050, 16, tone), 22050, 2, tone},
      {"extensible format", Wav(0xFFFE, 2, 48000, 16, tone), 48000, 2, tone},
      {"odd-sized chunk before the data", Wav(1, 1, 8000, 16, tone, std::string("LIST\x03\0\0\0abc\0", 12)), 8000, 1, tone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioClip clip;
    DecodeWav(c.bytes, clip);
    EXPECT_EQ(clip.sampleRate, c.rate);
    EXPECT_EQ(clip.channels, c.channels);
    EXPECT_EQ(clip.samples, c.samples);
    // The length counts frames, not samples: the six stereo samples make 3 frames, so the clip
    // lasts 3 / 22050 seconds.
    EXPECT_FLOAT_EQ(clip.length, static_cast<float>(c.samples.size() / c.channels) / c.rate);
  }
}

TEST(WavDecoderTest, RejectsWhatItCannotPlay) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* fault;
  };
  std::vector<std::uint8_t> truncated = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
  // Four samples take 8 bytes. Cutting 3 leaves 5, while the data chunk still declares 8.
  truncated.resize(truncated.size() - 3);
  std::vector<std::uint8_t> noData = Wav(1, 1, 8000, 16, {});
  // With no samples the file ends in the bare data header, a four-byte name and a four-byte size,
  // so dropping 8 bytes removes the whole chunk.
  noData.resize(noData.size() - 8);
  const Case cases[] = {
      {{'R', 'I', 'F', 'X'}, "not a RIFF/WAVE file"},
      {Wav(1, 1, 8000, 8, {1}), "8-bit"},
      {Wav(3, 1, 8000, 16, {1}), "not PCM"},
      {Wav(1, 3, 8000, 16, {1, 2, 3}), "3 channels"},
      {truncated, "past the end"},
      {noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    AudioClip clip;
    try {
      DecodeWav(c.bytes, clip);
      ADD_FAILURE() << "decoded: " << c.fault;
    } catch (const std::runtime_error& e) {
      // Only part of the message is compared, which leaves the rest of its wording free to change.
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

class AssetLoadingTest : public ContentTest {};

TEST_F(AssetLoadingTest, LoadsClipsFromWavFiles) {
  ResourceStore& store = UseFixtures();
  auto beep = store.LoadAudioClip("Audio/Beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->path(), "Audio/Beep");
  EXPECT_EQ(beep->sampleRate, 8000);
  EXPECT_EQ(beep->channels, 1);
  EXPECT_EQ(beep->samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767, -32768, 5, -5, 0}));
  EXPECT_FLOAT_EQ(beep->length, 8.0f / 8000.0f);
  auto stereo = store.LoadAudioClip("Audio/Stereo");
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_EQ(stereo->frames(), 3u);
  EXPECT_EQ(stereo->samples, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3}));
}

// Copies the pixels, so the result stays valid after ReleasePixels. Asking for them makes the
// sprite decode its file if it holds none.
std::vector<std::uint8_t> PixelsOf(const Sprite& sprite) {
  const std::span<const std::uint8_t> pixels = sprite.Pixels();
  return {pixels.begin(), pixels.end()};
}

TEST_F(AssetLoadingTest, LoadsSpritesAsRgbaPixels) {
  ResourceStore& store = UseFixtures();
  auto red = store.LoadSprite("Sprites/Dots/Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->width, 2);
  EXPECT_EQ(red->height, 1);
  EXPECT_EQ(PixelsOf(*red), (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 128}));
  auto green = store.LoadSprite("Sprites/Dots/More/Green");
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(PixelsOf(*green), (std::vector<std::uint8_t>{0, 255, 0, 255, 0, 10, 0, 20}));  // top row first
}

TEST_F(AssetLoadingTest, ASpriteDecodesItsPixelsOnlyWhenAskedAndCanLetThemGo) {
  // Works on a copy in its own root because the test later overwrites the picture.
  TempContentRoot root;
  const std::filesystem::path red = FixtureRoot() / "Sprites/Dots/Red.png";
  std::filesystem::create_directories(root.path() / "Sprites");
  std::filesystem::copy_file(red, root.path() / "Sprites/Red.png");
  ResourceStore& store = UseRoot(root.path());
  auto sprite = store.LoadSprite("Sprites/Red");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 2) << "the size comes from the header";
  EXPECT_EQ(sprite->height, 1);
  // Has to be checked before the first PixelsOf, which would itself trigger the decoding.
  EXPECT_FALSE(sprite->holdsPixels()) << "not decoded on loading";

  const std::vector<std::uint8_t> expected{255, 0, 0, 255, 255, 0, 0, 128};
  EXPECT_EQ(PixelsOf(*sprite), expected);
  EXPECT_TRUE(sprite->holdsPixels());
  sprite->ReleasePixels();
  EXPECT_FALSE(sprite->holdsPixels());
  EXPECT_EQ(PixelsOf(*sprite), expected) << "decoded again from the file";

  // The file damaged after loading: no pixels, and the fault names the file.
  sprite->ReleasePixels();
  // The PNG signature stays intact and what follows it is broken. The pixels were released just
  // before, as otherwise the sprite would still hold the good ones. Pixels() reports this damage
  // through an empty span and pixelFault(), whereas loading such a file throws.
  root.Write("Sprites/Red.png", "\x89PNG\r\n\x1a\n garbage");
  EXPECT_TRUE(sprite->Pixels().empty());
  EXPECT_NE(sprite->pixelFault().find("Sprites/Red.png"), std::string::npos) << sprite->pixelFault();

  // A picture made in memory has nowhere to get its pixels again: it keeps them.
  Sprite made;
  made.width = made.height = 1;
  made.SetPixels({1, 2, 3, 4});
  made.ReleasePixels();
  EXPECT_EQ(PixelsOf(made), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(AssetLoadingTest, ABrokenPictureOrSoundNamesItsFile) {
  TempContentRoot root;
  root.Write("Sprites/Bad.png", "\x89PNG\r\n\x1a\n garbage");
  root.Write("Audio/Bad.wav", "RIFF....WAVEjunk");
  ResourceStore& store = UseRoot(root.path());
  // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
  // types, and the braced list needs a single one.
  for (auto load : {+[](ResourceStore& s) { s.LoadSprite("Sprites/Bad"); },
                    +[](ResourceStore& s) { s.LoadAudioClip("Audio/Bad"); }}) {
    try {
      load(store);
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_TRUE(e.file() == "Sprites/Bad.png" || e.file() == "Audio/Bad.wav") << e.what();
    }
  }
}

TEST_F(AssetLoadingTest, LoadsTextWithWhateverExtensionItHas) {
  ResourceStore& store = UseFixtures();
  auto notes = store.LoadText("Text/Notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text(), "first line\nsecond line\n");
  EXPECT_EQ(notes->name(), "Notes");
  // A second load returns the same object, not an equal copy.
  EXPECT_EQ(store.LoadText("Text/Notes"), notes);

  TempContentRoot root;
  root.Write("Json/Names.json", R"({"names": []})");
  root.Write("Json/Twice.json", "{}");
  root.Write("Json/Twice.txt", "");
  ResourceStore& temp = UseRoot(root.path());
  EXPECT_EQ(temp.LoadText("Json/Names")->text(), R"({"names": []})");
  // Twice.json and Twice.txt both match the path, and the store refuses to choose between them.
  EXPECT_THROW(temp.LoadText("Json/Twice"), ContentError);
}

TEST_F(AssetLoadingTest, LoadsDataAssetsByTypeAndAllOfAFolderInPathOrder) {
  ResourceStore& store = UseFixtures();
  auto loud = store.LoadDataAsset<ProbeSettings>("ScriptableObjects/Probe/Loud");
  ASSERT_NE(loud, nullptr);
  EXPECT_FLOAT_EQ(loud->volume, 0.8f);
  EXPECT_EQ(loud->names, (std::vector<std::string>{"alpha", "beta"}));
  // Compares pointers: a reference inside a data asset leads to the same clip as a direct load.
  EXPECT_EQ(loud->sound, store.LoadAudioClip("Audio/Beep"));
  EXPECT_EQ(store.LoadDataAsset<ProbeLevelData>("ScriptableObjects/Probe/Loud"), nullptr);  // another type
  auto level = store.LoadDataAsset<ProbeLevelData>("ScriptableObjects/Probe/Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->level, 4);
  EXPECT_EQ(level->quiet, store.LoadDataAsset<ProbeSettings>("ScriptableObjects/Probe/Quiet"));

  auto settings = store.LoadAll<ProbeSettings>("ScriptableObjects/Probe");
  // The folder also holds Level, which is left out because it is of another type.
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_EQ(settings[0]->path(), "ScriptableObjects/Probe/Loud");
  EXPECT_EQ(settings[1]->path(), "ScriptableObjects/Probe/Quiet");
  std::vector<std::string> sprites;
  for (const auto& sprite : store.LoadAll<Sprite>("Sprites")) sprites.push_back(sprite->path());
  // Subfolders are included and sorted by full path, so More/Green falls between Blue and Red.
  EXPECT_EQ(sprites, (std::vector<std::string>{"Sprites/Dots/Blue", "Sprites/Dots/More/Green", "Sprites/Dots/Red"}));
  EXPECT_EQ(store.LoadAll<AudioClip>("Audio").size(), 2u);
  EXPECT_TRUE(store.LoadAll<Sprite>("Nowhere").empty());
}

TEST_F(AssetLoadingTest, AppliesLayerNamesOverTheBuiltInOnes) {
  UseFixtures();
  EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
  EXPECT_EQ(Layers::NameToLayer("DamageReceiver"), 9);
  // The fixture names layers 8 and 9; a built-in name it doesn't mention keeps its number.
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);

  // Each file has one bad entry, and the pointer must lead to it. When two layers share a name,
  // the second is blamed: "A" is accepted at 8 and refused at 9.
  struct Case {
    const char* layers;
    const char* pointer;
  };
  const Case cases[] = {
      {R"({"layers": {"5": "Menus"}})", "/layers/5"},
      {R"({"layers": {"32": "Far"}})", "/layers/32"},
      {R"({"layers": {"x": "Far"}})", "/layers/x"},
      {R"({"layers": {"8": "A", "9": "A"}})", "/layers/9"},
      {R"({"layers": {"8": 3}})", "/layers/8"},
  };
  for (const Case& c : cases) {
    TempContentRoot root;
    root.Write("Settings/Layers.json", c.layers);
    try {
      // Layer names are read while the root is being set, so the exception comes from here and not
      // from a later load.
      UseRoot(root.path());
      ADD_FAILURE() << c.layers;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Settings/Layers.json");
      EXPECT_EQ(e.pointer(), c.pointer) << e.what();
    }
  }
  // A new root starts from the built-in names.
  TempContentRoot plain;
  UseRoot(plain.path());
  // -1 means there is no such layer. The fixture's "Ground" from the start of the test is gone.
  EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
}

}  // namespace
}  // namespace engine::probe
