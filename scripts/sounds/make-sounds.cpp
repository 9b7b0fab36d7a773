// Writes the launch greetings as short MP3 chimes: a few soft sine notes with a decaying envelope,
// one melody per greeting, encoded with LAME. Our own sounds, small enough to keep in the repository.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Greeting {
  const char* name;
  std::vector<double> notes;  // frequencies in Hz, one every kNoteSeconds
};

constexpr double kNoteSeconds = 0.28;
constexpr double kTailSeconds = 0.6;

std::vector<short> chime(const std::vector<double>& notes) {
  const size_t total = size_t((notes.size() * kNoteSeconds + kTailSeconds) * kSampleRate);
  std::vector<double> mix(total, 0.0);
  for (size_t n = 0; n < notes.size(); ++n) {
    const size_t start = size_t(n * kNoteSeconds * kSampleRate);
    for (size_t i = start; i < total; ++i) {
      const double t = double(i - start) / kSampleRate;
      const double envelope = std::exp(-4.0 * t) * std::min(1.0, t * 200.0);
      mix[i] += envelope * (std::sin(2 * kPi * notes[n] * t) + 0.3 * std::sin(4 * kPi * notes[n] * t));
    }
  }
  std::vector<short> samples(total);
  for (size_t i = 0; i < total; ++i) samples[i] = short(std::lround(std::clamp(mix[i] * 0.3, -1.0, 1.0) * 32767));
  return samples;
}

bool encode(const std::vector<short>& pcm, const std::string& path) {
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 48);
  lame_set_write_id3tag_automatic(lame, 0);
  if (lame_init_params(lame) < 0) return false;
  std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
  std::vector<short> copy = pcm;
  int size = lame_encode_buffer(lame, copy.data(), copy.data(), int(copy.size()), mp3.data(), int(mp3.size()));
  if (size < 0) return false;
  const int tail = lame_encode_flush(lame, mp3.data() + size, int(mp3.size()) - size);
  lame_close(lame);
  if (tail < 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(mp3.data(), 1, size_t(size + tail), file) == size_t(size + tail);
  return std::fclose(file) == 0 && written;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sounds FOLDER\n");
    return 2;
  }
  const std::vector<Greeting> greetings = {
      {"morning_go_7", {523.25, 659.25, 783.99, 1046.5}},  // rising: good morning
      {"have_lunch_8", {659.25, 783.99, 659.25, 880.0}},   // a lively turn: lunch time
      {"sleep_9", {783.99, 659.25, 523.25, 392.0}},        // falling: good night
      {"hello_ZPLO", {587.33, 739.99, 880.0, 739.99, 1174.66}},  // a bright hello: the star's page, first visit
  };
  int failures = 0;
  for (const Greeting& greeting : greetings) {
    const std::string path = std::string(argv[1]) + "/" + greeting.name + ".mp3";
    if (!encode(chime(greeting.notes), path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
