/* Writes the sample server's voice clips: short tones encoded to MP3 with LAME, at the rate the
 * app records (11025 Hz, mono). Build: cc make_voice.c -lmp3lame -lm -o make_voice */
#include <lame/lame.h>
#include <math.h>
#include <stdio.h>

static int write_clip(const char *path, double hz, int seconds) {
  enum { RATE = 11025 };
  lame_global_flags *lame = lame_init();
  lame_set_in_samplerate(lame, RATE);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_VBR(lame, vbr_default);
  if (lame_init_params(lame) < 0) return 1;
  FILE *out = fopen(path, "wb");
  if (!out) return 1;
  short pcm[RATE];
  unsigned char mp3[RATE * 2];
  for (int s = 0; s < seconds; ++s) {
    for (int i = 0; i < RATE; ++i) {
      double t = (double)(s * RATE + i) / RATE;
      double swell = 0.5 + 0.5 * sin(2 * M_PI * 0.5 * t);
      pcm[i] = (short)(9000 * swell * sin(2 * M_PI * hz * t));
    }
    int n = lame_encode_buffer(lame, pcm, pcm, RATE, mp3, sizeof mp3);
    if (n > 0) fwrite(mp3, 1, (size_t)n, out);
  }
  int n = lame_encode_flush(lame, mp3, sizeof mp3);
  if (n > 0) fwrite(mp3, 1, (size_t)n, out);
  fclose(out);
  lame_close(lame);
  return 0;
}

int main(int argc, char **argv) {
  const char *folder = argc > 1 ? argv[1] : ".";
  const double tones[] = {330.0, 440.0, 523.25};
  const int lengths[] = {3, 5, 4};
  char path[512];
  for (int i = 0; i < 3; ++i) {
    snprintf(path, sizeof path, "%s/voice%d.mp3", folder, i + 1);
    if (write_clip(path, tones[i], lengths[i])) return 1;
  }
  return 0;
}
