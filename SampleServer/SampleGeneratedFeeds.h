#pragma once

class SampleData;

// A large data set for a long session: `postsPerFeed` more posts in each of the four feeds a reader
// pages (the news, the picture sets, the star's posts, the fans' posts in a topic the sample fans
// follow), older than the sample's own, each with pictures at addresses of its own (the sample's
// picture files with a query that names the post, so a client caches each apart) and every eighth
// with three pages of comments. A quarter of the star's posts are voice posts. Added to the data
// as kept, after start() dated it; the normal data set is left as it is.
namespace SampleGeneratedFeeds {

inline constexpr int kCommentsOfACommentedPost = 25;
inline constexpr int kCommentedEvery = 8;
inline constexpr int kVoiceEvery = 4;

void add(SampleData& data, int postsPerFeed);

}  // namespace SampleGeneratedFeeds
