#!/usr/bin/env python3
"""Writes the sample server's data files (data/*.json): one star, her fans, news, picture sets,
posts of every kind with pictures and voice, topics, comments, the message board, messages,
notices, banners, the itinerary, welfare activities, props, the quiz and the coin ledger.
The files are committed; run this again only to change the data. Times are milliseconds.
Log in as 13800000001 / 123456 (a fan), 13800000003 / 123456 (profile not completed) or
13800000000 / star2015 (the star); the SMS code is 246810."""
import hashlib
import json
import os

# Addresses on the sample site carry no host: the server gives them from the address it listens on.
SITE = "{site}"
BASE = SITE + "/files"
NOW = 1765512000000          # the sample world's "now"
HOUR = 3600 * 1000
DAY = 24 * HOUR
STAR = "5a3c9e1d7b2f40c8e6d19a47"
FAN1, FAN2, FAN3 = "5a3c9e1d7b2f40c8e6d10001", "5a3c9e1d7b2f40c8e6d10002", "5a3c9e1d7b2f40c8e6d10003"


def img(kind, i):
    return f"{BASE}/images/{kind}{(i - 1) % 6 + 1}.png"


def album(i):
    return {"smallImageUrl": img("photo", i), "mediumImageUrl": img("photo", i + 1),
            "largeImageUrl": img("photo", i + 2), "size": "80x80"}


FLOWER = {"propCode": 1001, "icon": img("icon", 2), "name": "鲜花", "number": 0}


def user(uid, phone, password, nickname, icon, level, exp, lower, upper, integral, flowers, topics, **extra):
    # The server keeps the MD5 of the password, which is what the app sends.
    u = {"id": uid, "phone": phone, "password": hashlib.md5(password.encode()).hexdigest(), "token": "tk-" + uid[-4:], "nickname": nickname,
         "userIcon": img("avatar", icon), "userGender": 2, "userBirthday": 852048000000, "userType": 2,
         "level": level, "exp": exp, "expLowerLimit": lower, "expUpperLimit": upper, "integral": integral,
         "credit": exp // 10, "topicList": topics, "tipPosts": [], "codeNumber": "", "codeNumberIssueDate": 0,
         "nameplateShareUrl": "", "propList": [dict(FLOWER, number=flowers)], "sendWord": "", "video": "",
         "isOnline": False}
    u.update(extra)
    return u


def nameplate(uid, number, issued):
    # The nameplate's number has nine characters (the card shows them in three groups of three).
    return {"codeNumber": f"{number:09d}", "codeNumberIssueDate": issued,
            "nameplateShareUrl": f"{SITE}/nameplate?id={uid}"}


users = [
    user(STAR, "13800000000", "star2015", "穆星遥", 1, 8, 99999, 50000, 99999, 9999, 0, ["1", "2"],
         sendWord="谢谢澜星们一直的陪伴，我们舞台上见！", isOnline=True, **nameplate(STAR, 1, NOW - 400 * DAY),
         video=f"{SITE}/files/video/clip1.webm"),
    # Level 2 and above own a nameplate, issued when the quiz was passed.
    user(FAN1, "13800000001", "123456", "星光", 2, 3, 420, 300, 600, 120, 10, ["1", "3", "4"],
         **nameplate(FAN1, 2, NOW - 90 * DAY)),
    user(FAN2, "13800000002", "123456", "晚风", 3, 1, 40, 0, 100, 5, 0, ["3"]),
    user(FAN3, "13800000003", "123456", "", 4, 0, 0, 0, 100, 0, 0, [], userType=1),
]

topic_names = [
    ("穆星遥的日常", "星遥分享的点点滴滴", 1), ("星遥的声音", "星遥的语音留言", 3),
    ("舞台瞬间", "每一次舞台都值得记住", 1), ("澜星手绘", "画出你心中的星遥", 1),
    ("应援打卡", "每天为星遥打卡", 2), ("唱给星遥听", "用声音传递心意", 3),
    ("剧组探班", "片场的故事", 1), ("机场偶遇", "接机送机的温暖瞬间", 2),
    ("星遥语录", "那些温暖的话", 1), ("生日企划", "一起准备生日惊喜", 1),
    ("新歌翻唱", "翻唱星遥的新歌", 3), ("穿搭分享", "跟星遥学穿搭", 1),
    ("晚安星遥", "每晚的晚安", 3), ("同城聚会", "各地澜星相聚", 2),
    ("杂志扫图", "杂志内页高清图", 1), ("综艺截图", "综艺里的可爱瞬间", 1),
    ("演唱会回忆", "那一夜的灯海", 1), ("星遥推荐", "星遥推荐过的书与歌", 2),
    ("澜星故事", "我和星遥的故事", 1), ("每日一问", "今天想对星遥说什么", 2),
    ("练习室", "练习的汗水", 1), ("旅行日记", "追着行程去旅行", 1),
    ("清唱挑战", "无伴奏清唱", 3), ("手作应援", "手工应援物", 1),
]
topics = []
for i, (name, intro, ttype) in enumerate(topic_names, start=1):
    creator = STAR if i <= 2 else [FAN1, FAN2][i % 2]
    t = NOW - (200 - i) * DAY
    topics.append({"id": str(i), "iconUrl": img("icon", i), "name": name, "intro": intro, "publisher": creator,
                   "creator": creator, "creationDate": t, "createTime": t, "topicType": ttype,
                   "shareUrl": f"{SITE}/topic?id={i}", "hot": 1000 - i * 7})

posts = []


def post(pid, ptype, t, **fields):
    p = {"id": pid, "postsType": ptype, "createTime": t, "time": t, "commentNum": 0, "shareUrl": f"{SITE}/share?id={pid}",
         "isRead": False, "isDistillate": False, "isTop": False, "isMxyVisit": False,
         "tipInfo": {"latestTipPeople": [], "tipPeopleTotal": 0}}
    p.update(fields)
    posts.append(p)



def long_news_body(i):
    # The first news item's body is a long page (several screens high) of Chinese text with headings,
    # a list, a quotation and a table, so the news cell's measured height is tested on real length.
    paragraphs = [
        "今天上午，穆星遥在北京出席了新歌《星河》的发布会。现场来了三百多位澜星，大家举着蓝色的灯牌，从早上七点就开始排队入场。",
        "发布会上，星遥第一次完整演唱了这首歌。她说，这首歌写给每一个在夜里仍然抬头看星星的人，也写给一直陪伴她的澜星们。",
        "歌曲由星遥亲自作词，制作人林深作曲。录音前后花了四个月，光是副歌的和声就改了十一版。",
        "谈到接下来的计划，星遥透露新剧《晨光》将在下个月开机，她会在剧中饰演一位小镇上的图书管理员。",
        "发布会最后，星遥和澜星们一起合影，并把亲手写的明信片送给了到场的每一位粉丝。她说：“谢谢你们，我们舞台上见！”",
    ]
    body = f"<h1>穆星遥新闻第{i}期：新歌《星河》发布</h1><p class=\"meta\">娱乐周刊 记者 周晓</p>"
    for round_ in range(1, 5):
        body += f"<h2>第{round_}部分</h2>" + "".join(f"<p>{text}</p>" for text in paragraphs)
    body += ("<blockquote>“这首歌送给每一个澜星。”——穆星遥</blockquote>"
             "<ul><li>新歌《星河》今日上线</li><li>新剧《晨光》下月开机</li><li>巡回演唱会筹备中</li></ul>"
             "<table><tr><th>日期</th><th>行程</th></tr><tr><td>12月12日</td><td>新歌发布会</td></tr>"
             "<tr><td>12月20日</td><td>杂志拍摄</td></tr></table><p>（完）</p>")
    return f"<html><head><meta charset=\"utf-8\"></head><body>{body}</body></html>"


for i in range(1, 25):
    post(f"n{i}", 0, NOW - i * 6 * HOUR, title=f"穆星遥新闻第{i}期：{['新剧开机', '新歌发布', '杂志封面', '公益活动'][i % 4]}",
         source=["星闻日报", "娱乐周刊", "官方工作室"][i % 3], content=f"新闻摘要 {i}：星遥近况一览。",
         coverImageUrl=img("cover", i),
         newsHtmlString=long_news_body(i) if i == 1 else
         f"<html><body><h1>穆星遥新闻第{i}期</h1><p>正文第{i}期，感谢澜星们的关注。</p></body></html>")
# Picture sets of 3, 1, 4 and 9 pictures in turn (the picture-set cell's grid for each).
GALLERY_PICTURES = [3, 1, 4, 9]
for i in range(1, 13):
    post(f"g{i}", 1, NOW - i * 9 * HOUR, title=f"高清图集 {i}", source="官方工作室", content=f"图集 {i} 的说明",
         coverImageUrl=img("cover", i + 1),
         imageAlbumList=[album(i + k) for k in range(GALLERY_PICTURES[(i - 1) % len(GALLERY_PICTURES)])])
# Text posts of 0, 1, 2, 3, 4 and 9 pictures (the post cell's layout for each).
POST_PICTURES = [1, 2, 3, 4, 9, 0]
for i in range(1, 13):
    voice = i % 3 == 0
    fields = dict(publisher=STAR, content=f"今天的心情 {i}：谢谢你们！", topicId="2" if voice else "1",
                  topicName="星遥的声音" if voice else "穆星遥的日常", topicType=3 if voice else 1)
    if voice:
        fields.update(audioUrl=f"{BASE}/voice/voice{i % 3 + 1}.mp3", audioSpectrum="1,3,5,2,4,6,3,1",
                      audioLength=3 + i % 3)
    else:
        # Every third star post is a voice post: count the text posts alone.
        text_index = i - 1 - i // 3
        fields.update(imageAlbumList=[album(i + k) for k in range(POST_PICTURES[text_index % len(POST_PICTURES)])])
    post(f"s{i}", 2, NOW - i * 11 * HOUR, **fields)
fan_topics = [3, 4, 5, 6, 3, 4, 3, 8, 6, 3]
for i in range(1, 31):
    tid = fan_topics[i % len(fan_topics)]
    topic = topics[tid - 1]
    voice = topic["topicType"] == 3
    fields = dict(publisher=[FAN1, FAN2][i % 2], content=f"澜星的分享 {i}", topicId=str(tid), topicName=topic["name"],
                  topicType=topic["topicType"], isDistillate=i % 7 == 0, isTop=i in (2, 5))
    if voice:
        fields.update(audioUrl=f"{BASE}/voice/voice{i % 3 + 1}.mp3", audioSpectrum="2,4,6,4,2,5,7,3",
                      audioLength=4, content="")
    else:
        fields.update(imageAlbumList=[album(i + k) for k in range(POST_PICTURES[i % len(POST_PICTURES)])])
    post(f"f{i}", 3, NOW - i * 5 * HOUR, **fields)
posts[posts.index(next(p for p in posts if p["id"] == "f3"))]["tipInfo"] = {"latestTipPeople": [img("avatar", 3)], "tipPeopleTotal": 1}
# Older star posts on the feed's second page: a post of the topic kind without the Weibo mirror, one
# the star featured and replied under, and a pinned one.
post("s13", 2, NOW - 13 * 11 * HOUR, publisher=STAR, content="今天的心情 13：不同步微博的图文。", topicId="1",
     topicName="穆星遥的日常", topicType=2, imageAlbumList=[album(13)])
post("s14", 2, NOW - 14 * 11 * HOUR, publisher=STAR, content="今天的心情 14：精选，也回复了大家。", topicId="1",
     topicName="穆星遥的日常", topicType=1, isDistillate=True, isMxyVisit=True,
     imageAlbumList=[album(14 + k) for k in range(2)])
post("s15", 2, NOW - 15 * 11 * HOUR, publisher=STAR, content="今天的心情 15：置顶的一条。", topicId="1",
     topicName="穆星遥的日常", topicType=1, isTop=True, imageAlbumList=[])

comments = []
for i in range(1, 16):
    t = NOW - i * HOUR
    comments.append({"id": f"c{i}", "postId": "n1", "createTime": t, "time": t, "content": f"评论 {i}：支持星遥！",
                     "publisher": [FAN1, FAN2][i % 2], "landlordReply": "谢谢！" if i == 3 else ""})
for pid in ("f1", "g1"):
    t = NOW - 30 * 60 * 1000
    comments.append({"id": f"c-{pid}", "postId": pid, "createTime": t, "time": t, "content": "好喜欢！",
                     "publisher": FAN2, "landlordReply": ""})
# The star's post s1 has three pages of comments (10, 10, 3), some answered by the star.
S1_TEXTS = ["星遥今天也好美！", "第一次抢到沙发～", "新歌单曲循环中", "澜星永远支持你", "演唱会见！",
            "这张照片可以做壁纸了", "早点休息呀", "Love you from Singapore!", "求同款发卡", "打卡第100天"]
for i in range(1, 24):
    t = NOW - 2 * HOUR - i * 20 * 60 * 1000
    comments.append({"id": f"cs{i}", "postId": "s1", "createTime": t, "time": t,
                     "content": f"{S1_TEXTS[i % len(S1_TEXTS)]}（{i}）", "publisher": [FAN1, FAN2][i % 2],
                     "landlordReply": "谢谢澜星们的支持～" if i % 4 == 1 else ""})
# The fan post f1 (by FAN2): a comment FAN2 answered as its author, and one by the star.
for cid, minutes, who, text, reply in (("cf1", 50, FAN1, "写得真好，我也是从出道就开始喜欢她的", "握手！一起加油"),
                                       ("cf2", 70, STAR, "谢谢你的喜欢，我会继续努力的！", "")):
    t = NOW - minutes * 60 * 1000
    comments.append({"id": cid, "postId": "f1", "createTime": t, "time": t, "content": text, "publisher": who,
                     "landlordReply": reply})
for c in comments:
    next(p for p in posts if p["id"] == c["postId"])["commentNum"] += 1

guestbook = []
for i in range(1, 26):
    t = NOW - i * 3 * HOUR
    guestbook.append({"id": f"gb{i}", "owner": STAR, "time": t, "content": f"留言 {i}：星遥加油！",
                      "publisher": [FAN1, FAN2][i % 2], "landlordReply": "收到啦" if i % 5 == 0 else "",
                      "isMxyVisit": i % 5 == 0})

messages = []
for i in range(1, 13):
    t = NOW - i * 2 * HOUR
    messages.append({"id": f"m{i}", "receiver": FAN1, "createTime": t, "messageType": 1, "commentId": f"c{i}",
                     "postsId": "f1", "publisher": FAN2, "commentPublishTime": t, "commentContent": f"回复你 {i}",
                     "postsContent": "澜星的分享 1", "postsImageUrl": img("photo", 2), "status": "回复了你：",
                     "commentType": 1})

notices = []
# Where a notice leads, in turn: a picture set's detail, a topic's feed, a news post, the web page.
NOTICE_JUMPS = [(3, "g1"), (1, "1|穆星遥图文帖子|1"), (2, "n1"), (0, "")]
for i in range(1, 13):
    t = NOW - i * 4 * HOUR
    notices.append({"id": f"no{i}", "createTime": t, "time": t, "iconUrl": img("icon", i), "status": "【公告】",
                    "title": f"系统通知 {i}", "text": f"通知正文 {i}",
                    "jump": {"category": NOTICE_JUMPS[(i - 1) % 4][0], "coverImageUrl": img("banner", i),
                             "content": NOTICE_JUMPS[(i - 1) % 4][1]}})

banners = {
    # The headline's banners open a web page, a news post and a welfare activity.
    "headline": [{"category": k, "coverImageUrl": img("banner", i), "content": c}
                 for i, (k, c) in enumerate([(0, f"{SITE}/guide"), (2, "n1"), (6, "w1")], start=1)],
    "1": [{"category": 3, "coverImageUrl": img("banner", i + 3), "content": str(i)} for i in range(1, 4)],
    "2": [{"category": 1, "coverImageUrl": img("banner", i + 4), "content": f"{SITE}/guide"} for i in range(1, 3)],
}

months = [1759248000000, 1761926400000, 1764518400000]   # Oct, Nov, Dec 2025 (UTC+8 month starts)
travel = []
for m, start in enumerate(months):
    for k in range(3):
        t = start + (5 + k * 8) * DAY + 19 * HOUR
        travel.append({"id": f"tr{m}{k}", "month": start, "category": ["演出", "综艺", "活动"][k], "event": f"行程 {m + 1}-{k + 1}",
                       "time": t, "location": ["上海", "北京", "广州"][k], "eventImageUrl": img("cover", m + k),
                       "travelTime": f"{m + 10}月{6 + k * 8}日 19:00"})

props = [FLOWER]

welfare = []
for i in range(1, 7):
    giveaway = i % 2 == 1
    welfare.append({
        "id": f"w{i}", "coverImageUrl": img("cover", i), "title": f"{'抽奖' if giveaway else '兑换'}福利 {i}",
        "type": 1 if giveaway else 2, "peopleTotalNumber": (20 if giveaway else (-1 if i == 6 else 50)),
        "currentPeopleNumber": 3 * i, "isEnd": i == 5, "limitation": "等级达到 LV1" if giveaway else "每个 5 金币",
        "propCode": 1001, "propPrice": 0 if giveaway else 5, "price": 0 if giveaway else 5,
        "bannerList": [img("banner", i), img("banner", i + 1)], "rule": f"福利 {i} 的规则：每人限一次。",
        "winners": [FAN2] if i == 5 else [], "participants": [FAN2] if i in (1, 5) else [],
        "postsIds": ["f1", "f2"], "topicId": "5", "topicName": "应援打卡", "topicType": 2,
        "lotteryTime": NOW + i * DAY + 1234, "shareUrl": f"{SITE}/welfare?id=w{i}", "minLevel": 1})

# More activities, so the welfare tab pages (20 a page) and shows every state: running and ended
# giveaways, one the fans of level 1 may not join, exchanges with places left, nearly gone, gone and
# without limit, and one too dear for the sample fans' coins. An exchange costs propPrice coins a prop.
for i in range(7, 27):
    kind = i % 5
    giveaway = kind in (0, 1)
    # Exchanges: kind 2 has one prop left, kind 3 ten with none left (even i) or six left, kind 4 no limit.
    total = 20 if giveaway else {2: 30, 3: 10, 4: -1}[kind]
    taken = 3 if giveaway else {2: 29, 3: 10 if i % 2 == 0 else 4, 4: 40}[kind]
    price = 0 if giveaway else (200 if i == 9 else 5)
    welfare.append({
        "id": f"w{i}", "coverImageUrl": img("cover", i), "title": f"{'抽奖' if giveaway else '兑换'}福利 {i}",
        "type": 1 if giveaway else 2, "peopleTotalNumber": total, "currentPeopleNumber": taken,
        "isEnd": giveaway and i % 4 == 0, "limitation": "等级达到 LV1" if giveaway else f"每个 {price} 金币",
        "propCode": 1001, "propPrice": price, "price": price,
        "bannerList": [img("banner", i), img("banner", i + 1)], "rule": f"福利 {i} 的规则：每人限一次。",
        "winners": [FAN2] if giveaway and i % 4 == 0 else [], "participants": [FAN1] if i == 11 else [],
        "postsIds": ["f1", "f2"], "topicId": "5", "topicName": "应援打卡", "topicType": 2,
        "lotteryTime": NOW + i * DAY + 1234, "shareUrl": f"{SITE}/welfare?id=w{i}", "minLevel": 5 if i == 21 else 1})

questions = {"id": "q1", "questionsType": 1, "time": NOW - DAY, "questionList": [
    {"index": i, "title": title, "answer": answer, "options": [{"index": k, "title": o} for k, o in enumerate(opts)]}
    for i, (title, answer, opts) in enumerate([
        ("星遥的粉丝叫什么？", 1, ["星星", "澜星", "遥遥"]),
        ("星遥的生日是几月？", 0, ["一月", "五月", "九月"]),
        ("星遥的第一部剧？", 2, ["《晨光》", "《归途》", "《初见》"]),
        ("星遥最喜欢的颜色？", 0, ["蓝色", "红色", "黑色"]),
        ("星遥出道年份？", 1, ["2010", "2013", "2016"]),
    ])]}

integral = []
for i in range(1, 26):
    t = NOW - i * DAY
    integral.append({"owner": FAN1, "createTime": t, "time": t, "event": ["每日签到", "发帖奖励", "打赏帖子"][i % 3],
                     "integral": [5, 10, -2][i % 3]})

flowers = {"receiver": STAR, "historyTotal": 5210, "givers": [
    {"giverId": FAN1, "flowerNumberThisWeek": 30}, {"giverId": FAN2, "flowerNumberThisWeek": 12},
    {"giverId": FAN3, "flowerNumberThisWeek": 1}]}

# levelTwoExpUpperLimit: where the level that passing the quiz grants ends (level 3 begins).
session = {"now": NOW, "verificationCode": "246810", "signinExp": 5, "tipCost": 2, "pageSize": 10,
           "oauthSecret": "lanxing", "levelTwoExpUpperLimit": 300}

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
for name, value in dict(users=users, topics=topics, posts=posts, comments=comments, guestbook=guestbook,
                        messages=messages, notices=notices, banners=banners, travel=travel, props=props,
                        welfare=welfare, questions=questions, integral=integral, flowers=flowers,
                        settings=session).items():
    with open(os.path.join(out, f"{name}.json"), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")
