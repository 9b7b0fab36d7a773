#pragma once

// The list cache lives for the whole test process and is archived on disk, so the post lists a
// client flow loaded (with addresses on its sample server, which stops with the test) would show
// in the next test's client. A client flow's teardown calls this: the home tab's post lists (news,
// picture sets, the star's posts) emptied in memory and in their archives.
void forgetServedPostLists();
