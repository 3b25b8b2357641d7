<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 (see dorobera --help)</source>
        <translation>%1（dorobera --help を参照）</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>バージョンを表示して終了します。</translation>
    </message>
    <message>
        <source>Play without sound, on a machine with no sound device.</source>
        <translation>音を出さずに遊びます。
サウンドデバイスのないマシン向けです。</translation>
    </message>
    <message>
        <source>Draw the window N times as large, N from %1 to %2; Ctrl+Plus and Ctrl+Minus change it while playing.</source>
        <translation>ウィンドウを N 倍 (N は %1〜%2) の大きさで表示します。
プレイ中は Ctrl+Plus と Ctrl+Minus で変えられます。</translation>
    </message>
    <message>
        <source>Start with the sound muted; M mutes and unmutes while playing.</source>
        <translation>消音した状態で始めます。
プレイ中は M で消音と解除を切り替えます。</translation>
    </message>
    <message>
        <source>Play the replay FILE again at full speed, without a window or sound, print its score and whether the score, the records and the round-end screen match the file; a round-end screen drawn with other pictures is not compared, and said so. Exit with 0 only when everything compared matches.</source>
        <translation>リプレイ FILE を、ウィンドウも音もなしに全速で
再生し直し、スコアを表示します。
スコア・記録・ラウンド終了画面がファイルと
一致するかも表示します。ほかの画像のバージョンで
描かれたラウンド終了画面は比べず、そう表示します。
比べたものがすべて一致したときだけ
終了コード 0 で終わります。</translation>
    </message>
    <message>
        <source>Show the replay FILE in the window at its real speed; START or closing the window ends it. The records are left as they are.</source>
        <translation>リプレイ FILE をウィンドウに実際の速さで
表示します。START を押すかウィンドウを閉じると
終わります。記録はそのままです。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>&apos;%1&apos; は余分な引数です</translation>
    </message>
    <message>
        <source>--zoom takes a whole number from %1 to %2</source>
        <translation>--zoom には %1 から %2 までの整数を指定してください</translation>
    </message>
    <message>
        <source>Print the hall of fame, the ten best rounds, as tab-separated text under a header line (rank, score, combo, pierce, date, name, verified, replay file) and exit.</source>
        <translation>殿堂 (ベスト 10 のラウンド) を、見出し行
(rank, score, combo, pierce, date, name,
verified, replay file) に続くタブ区切りの
テキストで表示して終了します。</translation>
    </message>
    <message>
        <source>A replay to show, as with --replay.</source>
        <translation>表示するリプレイ (--replay と同じ)。</translation>
    </message>
    <message>
        <source>ドロベラ とぽてむ: drop droppings on the cars below. Hold the left mouse button on the field to charge, release to drop, right-click for gas; START begins a round.

A FILE named alone is a replay to show, as with --replay.</source>
        <translation>ドロベラ とぽてむ: 下を走る車にうんちを落とすゲームです。フィールドでマウスの左ボタンを押し続けるとため、離すと落とします。右クリックでガスを使います。START でラウンドが始まります。

オプションなしで FILE だけを指定すると、--replay と同じくそのリプレイを表示します。</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>キー:</translation>
    </message>
    <message>
        <source>Never shake the gamepad (the rumble setting says the same).</source>
        <translation>ゲームパッドを振動させません (設定の rumble と同じです)。</translation>
    </message>
    <message>
        <source>Gamepad buttons:</source>
        <translation>ゲームパッドのボタン:</translation>
    </message>
    <message>
        <source>Every action can be bound to other keys and buttons: %1 on the title or
after a round opens the Controls window, and the section [controls] of
  %2
keeps the bindings, an action a line (charge=Space, gas=X, Up,
start=pad:start), each line in place of the action&apos;s default keys and
buttons.
</source>
        <translation>どの操作も別のキーやボタンに割り当てられます。タイトル画面か
ラウンドの後に %1 を押すとコントロールのウィンドウが開きます。割り当ては
  %2
の [controls] セクションに、操作ごとに 1 行で残ります
(charge=Space、gas=X, Up、start=pad:start)。1 行がその操作の
既定のキーとボタンに代わります。
</translation>
    </message>
    <message>
        <source>Write the replay REPLAY as the video OUT (named after it, REPLAY OUT), with no window and no sound device: %1 (VP9 and Opus), %2 (H.264 and AAC, when this system&apos;s FFmpeg has them) or %3, by OUT&apos;s suffix; at zoom %4 unless --zoom says otherwise. Exit with 0 only when the file is complete.</source>
        <translation>リプレイ REPLAY を動画 OUT に書き出します (REPLAY OUT の順に指定)。ウィンドウも音の出力装置も使いません。形式は OUT の拡張子で決まり、%1 (VP9 と Opus)、%2 (H.264 と AAC、このシステムの FFmpeg にあるとき)、%3 のいずれかです。--zoom がなければ拡大率は %4 です。ファイルが完成したときだけ 0 で終了します。</translation>
    </message>
    <message>
        <source>--export takes a replay and the name of the video to write</source>
        <translation>--export にはリプレイと、書き出す動画の名前を指定します</translation>
    </message>
    <message>
        <source>Play the daily round: the same cars for every player on a day in universal time. With a DATE (YYYY-MM-DD) of a past day, that day&apos;s round as practice; with --scores, print the daily table instead of the hall of fame.</source>
        <translation>デイリーラウンドを遊びます。協定世界時の同じ日には、どのプレイヤーにも同じ車が来ます。過去の日付 DATE (YYYY-MM-DD) を指定すると、その日のラウンドを練習として遊びます。--scores と一緒なら、殿堂の代わりにデイリーの表を表示します。</translation>
    </message>
    <message>
        <source>Say whether the replay FILE is a verified daily round of the day, score, combo and pierce chain the share LINE names, with its tag; the replay is played as --verify-replay plays it. Exit with 0 only when it is.</source>
        <translation>リプレイ FILE が、共有の行 LINE の示す日付、スコア、コンボ、貫通、タグの、検証済みのデイリーラウンドかを表示します。リプレイは --verify-replay と同じように再生します。そのときだけ終了ステータス 0 で終了します。</translation>
    </message>
    <message>
        <source>--verify-replay, --replay (or a FILE), --scores, --export and --check-share do not go together</source>
        <translation>--verify-replay、--replay (または FILE)、--scores、--export、--check-share は同時に指定できません</translation>
    </message>
    <message>
        <source>--daily goes with nothing but --scores and the play options</source>
        <translation>--daily と一緒に指定できるのは --scores と遊ぶときのオプションだけです</translation>
    </message>
    <message>
        <source>--daily takes a date as YYYY-MM-DD, not &apos;%1&apos;</source>
        <translation>--daily には YYYY-MM-DD の形の日付を指定します (&apos;%1&apos; ではありません)</translation>
    </message>
    <message>
        <source>--check-share takes the share LINE and the replay FILE</source>
        <translation>--check-share には共有の行 LINE とリプレイ FILE を指定します</translation>
    </message>
</context>
<context>
    <name>ControlsWindow</name>
    <message>
        <source>Controls</source>
        <translation>コントロール</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>Pad buttons</source>
        <translation>パッドのボタン</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>追加(&amp;A)...</translation>
    </message>
    <message>
        <source>Re&amp;place...</source>
        <translation>置き換え(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>既定に戻す(&amp;D)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Pick an action first.</source>
        <translation>先に操作を選んでください。</translation>
    </message>
    <message>
        <source>Press a key or a pad button for &quot;%1&quot;...</source>
        <translation>「%1」に割り当てるキーかパッドのボタンを押してください...</translation>
    </message>
    <message>
        <source>Refused: %1 is already bound to &quot;%2&quot;. Remove it there first.</source>
        <translation>受け付けません: %1 はすでに「%2」に割り当てられています。先にそちらから削除してください。</translation>
    </message>
    <message>
        <source>%1 now does &quot;%2&quot;.</source>
        <translation>%1 で「%2」をするようになりました。</translation>
    </message>
    <message>
        <source>Pick one of the action&apos;s keys or buttons to remove.</source>
        <translation>削除するには、操作のキーかボタンをひとつ選んでください。</translation>
    </message>
    <message>
        <source>%1 no longer does &quot;%2&quot;.</source>
        <translation>%1 では「%2」をしなくなりました。</translation>
    </message>
    <message>
        <source>Every action has its default keys and buttons again.</source>
        <translation>すべての操作を既定のキーとボタンに戻しました。</translation>
    </message>
    <message>
        <source>The Controls window keeps a key of its own: without one, nothing would open it again.</source>
        <translation>コントロールのウィンドウには自分のキーがひとつ要ります。なくなると、もう一度開く方法がなくなります。</translation>
    </message>
    <message>
        <source>The settings file cannot keep it: it holds until the game ends.</source>
        <translation>設定ファイルには残せないため、ゲームを終えるまでの変更です。</translation>
    </message>
    <message>
        <source>Pick an action, or open it and pick one of its keys or buttons, then Add or Replace and press the new key or pad button.</source>
        <translation>操作を選ぶか、操作を開いてそのキーやボタンをひとつ選び、「追加」か「置き換え」を押してから、新しいキーかパッドのボタンを押してください。</translation>
    </message>
</context>
<context>
    <name>DailyView</name>
    <message>
        <source>Day</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>スコア</translation>
    </message>
    <message>
        <source>Combo</source>
        <translation>コンボ</translation>
    </message>
    <message>
        <source>Pierce</source>
        <translation>貫通</translation>
    </message>
    <message>
        <source>Wa&amp;tch</source>
        <translation>再生(&amp;T)</translation>
    </message>
    <message>
        <source>Copy &amp;share line</source>
        <translation>共有の行をコピー(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;replay...</source>
        <translation>リプレイを保存(&amp;R)...</translation>
    </message>
    <message>
        <source>Counted scores of the last %1 days</source>
        <translation>最近 %1 日の記録のスコア</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%2 の %1</translation>
    </message>
    <message>
        <source>Best day: %1
Current streak: %2 days, longest: %3 days
Practice rounds today: %4</source>
        <translation>最高の日: %1
今の連続: %2 日、最長: %3 日
今日の練習ラウンド: %4</translation>
    </message>
    <message>
        <source>Save replay</source>
        <translation>リプレイを保存</translation>
    </message>
    <message>
        <source>Replays (*.rep)</source>
        <translation>リプレイ (*.rep)</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>書き出し(&amp;E)...</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>The records were not saved. Quit without saving, and lose the rounds of this session, or keep the game open and close it again once the problem is solved?</source>
        <translation>記録は保存されていません。保存せずに終了して今回のラウンドの記録を失いますか？ それとも、ゲームを開いたままにして、問題を解決してからもう一度閉じますか？</translation>
    </message>
    <message>
        <source>&amp;Quit without saving</source>
        <translation>保存せずに終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Keep the game open</source>
        <translation>ゲームを続ける(&amp;K)</translation>
    </message>
    <message>
        <source>The records were saved; only the results report could not be written. The game closes now.</source>
        <translation>記録は保存されました。成績レポートだけが書き込めませんでした。ゲームを終了します。</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>%1 video (*%2)</source>
        <translation>%1 動画 (*%2)</translation>
    </message>
    <message>
        <source>Export the round as a video</source>
        <translation>ラウンドを動画に書き出す</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>%1 に書き出しています</translation>
    </message>
    <message>
        <source>%1 did not finish</source>
        <translation>%1 が最後まで終わりませんでした</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>PAUSE</source>
        <translation>PAUSE</translation>
    </message>
</context>
<context>
    <name>HallWindow</name>
    <message>
        <source>Hall of fame</source>
        <translation>殿堂</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>順位</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>スコア</translation>
    </message>
    <message>
        <source>Combo</source>
        <translation>コンボ</translation>
    </message>
    <message>
        <source>Pierce</source>
        <translation>貫通</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>検証</translation>
    </message>
    <message>
        <source>&amp;Watch</source>
        <translation>再生(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Clear...</source>
        <translation>消去(&amp;C)...</translation>
    </message>
    <message>
        <source>Scores of the last %1 rounds</source>
        <translation>最近 %1 ラウンドのスコア</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>検証済み</translation>
    </message>
    <message>
        <source>does not replay</source>
        <translation>再現できません</translation>
    </message>
    <message>
        <source>replay missing</source>
        <translation>リプレイがありません</translation>
    </message>
    <message>
        <source>replay damaged</source>
        <translation>リプレイが壊れています</translation>
    </message>
    <message>
        <source>checking...</source>
        <translation>検証中...</translation>
    </message>
    <message>
        <source>Rounds played</source>
        <translation>プレーしたラウンド</translation>
    </message>
    <message>
        <source>Time played</source>
        <translation>プレー時間</translation>
    </message>
    <message>
        <source>Droppings released</source>
        <translation>落としたうんち</translation>
    </message>
    <message>
        <source>Cars destroyed</source>
        <translation>壊した車</translation>
    </message>
    <message>
        <source>Gas used</source>
        <translation>使ったガス</translation>
    </message>
    <message>
        <source>Average score, last %1 rounds</source>
        <translation>平均スコア（最近 %1 ラウンド）</translation>
    </message>
    <message>
        <source>Best score, last %1 rounds</source>
        <translation>最高スコア（最近 %1 ラウンド）</translation>
    </message>
    <message>
        <source>Clear the hall of fame and the history of your rounds?

They are kept aside in a folder beside the save file, which stays as it is.</source>
        <translation>殿堂とラウンドの履歴を消去しますか？

どちらもセーブファイルの横のフォルダーに退避されます。セーブファイルはそのまま残ります。</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>書き出し(&amp;E)...</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>デイリー</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Cannot write %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message>
        <source>Cannot follow the link %1</source>
        <translation>リンク %1 をたどれません</translation>
    </message>
    <message>
        <source>Cannot write in the folder %1 (to save %2)</source>
        <translation>%2 を保存するためにフォルダー %1 に書き込めません</translation>
    </message>
    <message>
        <source>Cannot replace %1</source>
        <translation>%1 を置き換えられません</translation>
    </message>
    <message>
        <source>%1, where the link %2 leads</source>
        <translation>%1 (リンク %2 の指す先)</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation>通常のファイルではなく%1です</translation>
    </message>
    <message>
        <source>it is %1 bytes long, more than the %2 it may hold</source>
        <translation>%1 バイトあり、上限の %2 バイトを超えています</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>名前付きパイプ (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>キャラクターデバイス</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ブロックデバイス</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ソケット</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊ファイル</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>%1 を開けません</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>%1 を読み込めません</translation>
    </message>
    <message>
        <source>Cannot load picture %1</source>
        <translation>画像 %1 を読み込めません</translation>
    </message>
    <message>
        <source>%1. The file is kept as %2 at the next save.</source>
        <translation>%1。このファイルは次の保存で %2 として残します。</translation>
    </message>
    <message>
        <source>%1. The records start from zero; the file is kept as %2 at the next save, which writes nothing over it while it cannot be read.</source>
        <translation>%1。記録はゼロから始まります。このファイルは次の保存で %2 として残し、読み込めないあいだは上書きしません。</translation>
    </message>
    <message>
        <source>Cannot save the records: the old file %1 could not be read or kept (%2), and it is not written over. Make it readable or move it away, then save again.</source>
        <translation>記録を保存できません: 古いファイル %1 を読み込むことも残すこともできないため (%2)、上書きしません。読み込めるようにするか別の場所へ移してから、もう一度保存してください。</translation>
    </message>
    <message>
        <source>Cannot read all of %1</source>
        <translation>%1 をすべては読み込めません</translation>
    </message>
    <message>
        <source>it holds bytes that are no UTF-8 text</source>
        <translation>UTF-8 のテキストではないバイトを含んでいます</translation>
    </message>
    <message>
        <source>%1. The game starts with the default settings and leaves the file as it is.</source>
        <translation>%1。ゲームは既定の設定で始まり、このファイルはそのまま残します。</translation>
    </message>
    <message>
        <source>invalid number on line %1: &quot;%2&quot;</source>
        <translation>%1 行目の数値が正しくありません: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>line %1 &quot;%2&quot; lies past the last of the %3 lines</source>
        <translation>%1 行目の &quot;%2&quot; は全 %3 行の後ろにあります</translation>
    </message>
    <message>
        <source>line %1 is blank where a number belongs, so each later line is read one field early</source>
        <translation>数値が入るべき %1 行目が空行のため、それより後の行はすべて一つずれて読まれます</translation>
    </message>
    <message>
        <source>line %1 &quot;%2&quot; would be written back as &quot;%3&quot;</source>
        <translation>%1 行目の &quot;%2&quot; は &quot;%3&quot; として書き戻されてしまいます</translation>
    </message>
    <message>
        <source>Cannot make the lock file %1</source>
        <translation>ロックファイル %1 を作成できません</translation>
    </message>
    <message>
        <source>Cannot use the lock file %1</source>
        <translation>ロックファイル %1 を使えません</translation>
    </message>
    <message>
        <source>Cannot open the lock file %1</source>
        <translation>ロックファイル %1 を開けません</translation>
    </message>
    <message>
        <source>%1 The game does not start without it: two copies on the same records would save over each other&apos;s.</source>
        <translation>%1 ロックが取れないとゲームは起動しません。同じ記録で 2 つのゲームが動くと、互いの記録を上書きしてしまいます。</translation>
    </message>
    <message>
        <source>it is a symbolic link, not a regular file</source>
        <translation>通常のファイルではなくシンボリックリンクです</translation>
    </message>
    <message>
        <source> (process %1 on %2)</source>
        <translation> (%2 のプロセス %1)</translation>
    </message>
    <message>
        <source> (process %1)</source>
        <translation> (プロセス %1)</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2。</translation>
    </message>
    <message>
        <source>Cannot write the lock file %1</source>
        <translation>ロックファイル %1 に書き込めません</translation>
    </message>
    <message>
        <source>Cannot take over the lock file %1</source>
        <translation>ロックファイル %1 を引き継げません</translation>
    </message>
    <message>
        <source>it is read-only, left by a copy that no longer runs, and cannot be removed: %1</source>
        <translation>もう動いていないゲームが残した読み取り専用のファイルで、削除できません: %1</translation>
    </message>
    <message>
        <source>Cannot lock the lock file %1</source>
        <translation>ロックファイル %1 をロックできません</translation>
    </message>
    <message>
        <source>%1 is already running on these records%2. Close it first.</source>
        <translation>%1 はこの記録ですでに起動しています%2。先に終了してください。</translation>
    </message>
    <message>
        <source>Cannot make the lock file: no folder is known for the records.</source>
        <translation>ロックファイルを作成できません: 記録を置くフォルダーがわかりません。</translation>
    </message>
    <message>
        <source>Cannot take the lock file %1: it is replaced again and again while the game takes it.</source>
        <translation>ロックファイル %1 を取得できません: 取得しようとするたびに置き換えられています。</translation>
    </message>
    <message>
        <source>Cannot write the results report: no Shift-JIS encoder</source>
        <translation>成績レポートを書き込めません: Shift-JIS のエンコーダーがありません</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>%1: recorded %2, replayed %3</source>
        <translation>%1: 記録は %2、再生では %3</translation>
    </message>
    <message>
        <source>the round does not end: its %1 events run out first</source>
        <translation>ラウンドが終わりません: 先に %1 個のイベントが尽きます</translation>
    </message>
    <message>
        <source>the round ends at event %1 of %2</source>
        <translation>ラウンドが %2 個中 %1 個目のイベントで終わります</translation>
    </message>
    <message>
        <source>score</source>
        <translation>スコア</translation>
    </message>
    <message>
        <source>hi-score</source>
        <translation>ハイスコア</translation>
    </message>
    <message>
        <source>best pierce chain</source>
        <translation>最高貫通</translation>
    </message>
    <message>
        <source>best combo</source>
        <translation>最高コンボ</translation>
    </message>
    <message>
        <source>round-end screen: recorded frame hash %1, replayed %2</source>
        <translation>ラウンド終了画面: 記録のフレームハッシュは %1、再生では %2</translation>
    </message>
    <message>
        <source>Cannot read the replay %1</source>
        <translation>リプレイ %1 を読み込めません</translation>
    </message>
    <message>
        <source>the seed</source>
        <translation>乱数の種</translation>
    </message>
    <message>
        <source>the frame count at START</source>
        <translation>START 時のフレーム数</translation>
    </message>
    <message>
        <source>the car cursor at START</source>
        <translation>START 時の車の位置</translation>
    </message>
    <message>
        <source>the dropping cursor at START</source>
        <translation>START 時のうんちの位置</translation>
    </message>
    <message>
        <source>the effect cursor at START</source>
        <translation>START 時のエフェクトの位置</translation>
    </message>
    <message>
        <source>the hi-score at START</source>
        <translation>START 時のハイスコア</translation>
    </message>
    <message>
        <source>the best pierce chain at START</source>
        <translation>START 時の最高貫通</translation>
    </message>
    <message>
        <source>the best combo at START</source>
        <translation>START 時の最高コンボ</translation>
    </message>
    <message>
        <source>the final score</source>
        <translation>最終スコア</translation>
    </message>
    <message>
        <source>the final hi-score</source>
        <translation>最終ハイスコア</translation>
    </message>
    <message>
        <source>the final best pierce chain</source>
        <translation>最終の最高貫通</translation>
    </message>
    <message>
        <source>the final best combo</source>
        <translation>最終の最高コンボ</translation>
    </message>
    <message>
        <source>the frame hash</source>
        <translation>フレームハッシュ</translation>
    </message>
    <message>
        <source>%1 is %2, below %3</source>
        <translation>%1 が %2 で、%3 を下回っています</translation>
    </message>
    <message>
        <source>%1 is %2, outside %3..%4</source>
        <translation>%1 が %2 で、%3〜%4 の範囲外です</translation>
    </message>
    <message>
        <source>the file ends inside %1 (it holds %2 bytes)</source>
        <translation>%1 の途中でファイルが終わっています (%2 バイト)</translation>
    </message>
    <message>
        <source>event %1 has the unknown code %2</source>
        <translation>イベント %1 のコード %2 は不明です</translation>
    </message>
    <message>
        <source>the events run more than %1 ticks, more than any round</source>
        <translation>イベントが %1 ティックを超えており、どのラウンドよりも長すぎます</translation>
    </message>
    <message>
        <source>the events press START more than %1 times</source>
        <translation>イベントで START が %1 回を超えて押されています</translation>
    </message>
    <message>
        <source>the last event is not a game-timer event, though a round ends in one</source>
        <translation>最後のイベントがゲームタイマーのイベントではありません (ラウンドは必ずそれで終わります)</translation>
    </message>
    <message>
        <source>the event count</source>
        <translation>イベント数</translation>
    </message>
    <message>
        <source>the file holds no event</source>
        <translation>ファイルにイベントがありません</translation>
    </message>
    <message>
        <source>the file says it holds %1 events, more than the %2 a replay may hold</source>
        <translation>ファイルのイベント数が %1 で、リプレイに入る上限の %2 を超えています</translation>
    </message>
    <message>
        <source>the events</source>
        <translation>イベント</translation>
    </message>
    <message>
        <source>it is not a replay file (it does not begin with the replay mark)</source>
        <translation>リプレイファイルではありません (リプレイの印で始まっていません)</translation>
    </message>
    <message>
        <source>the replay mark</source>
        <translation>リプレイの印</translation>
    </message>
    <message>
        <source>the version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>the checksum</source>
        <translation>チェックサム</translation>
    </message>
    <message>
        <source>the file goes on past the end of the replay (%1 more bytes)</source>
        <translation>リプレイの終わりより後ろにデータがあります (あと %1 バイト)</translation>
    </message>
    <message>
        <source>its checksum does not match its content: the file is damaged</source>
        <translation>チェックサムが内容と一致しません: ファイルが壊れています</translation>
    </message>
    <message>
        <source>the sound system cannot start: %1</source>
        <translation>サウンドシステムを起動できません: %1</translation>
    </message>
    <message>
        <source>no sound output device opens: %1</source>
        <translation>サウンド出力デバイスを開けません: %1</translation>
    </message>
    <message>
        <source>no sound output at %1 Hz</source>
        <translation>%1 Hz のサウンド出力はありません</translation>
    </message>
    <message>
        <source>only an output without a device renders into memory</source>
        <translation>メモリへ出力できるのはデバイスのない出力だけです</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>空のファイルです</translation>
    </message>
    <message>
        <source>not a RIFF WAVE file</source>
        <translation>RIFF WAVE ファイルではありません</translation>
    </message>
    <message>
        <source>empty sample data (data chunk of 0 bytes)</source>
        <translation>サンプルデータが空です (data チャンクが 0 バイト)</translation>
    </message>
    <message>
        <source>truncated: the sample data is cut short</source>
        <translation>途中で切れています: サンプルデータが足りません</translation>
    </message>
    <message>
        <source>damaged: a chunk runs past the end of the file</source>
        <translation>壊れています: チャンクがファイルの終わりを越えています</translation>
    </message>
    <message>
        <source>no sample data (no data chunk)</source>
        <translation>サンプルデータがありません (data チャンクがありません)</translation>
    </message>
    <message>
        <source>%1 (8 or 16-bit PCM only)</source>
        <translation>%1 (8 ビットか 16 ビットの PCM だけです)</translation>
    </message>
    <message>
        <source>damaged: the extensible format chunk is too short</source>
        <translation>壊れています: 拡張形式の fmt チャンクが短すぎます</translation>
    </message>
    <message>
        <source>an extensible format with an unknown subformat is not supported</source>
        <translation>サブフォーマットが不明な拡張形式には対応していません</translation>
    </message>
    <message>
        <source>damaged: no format chunk</source>
        <translation>壊れています: fmt チャンクがありません</translation>
    </message>
    <message>
        <source>damaged: the format chunk is too short</source>
        <translation>壊れています: fmt チャンクが短すぎます</translation>
    </message>
    <message>
        <source>floating-point samples are not supported</source>
        <translation>浮動小数点のサンプルには対応していません</translation>
    </message>
    <message>
        <source>compressed format %1 is not supported</source>
        <translation>圧縮形式 %1 には対応していません</translation>
    </message>
    <message>
        <source>%1-bit samples are not supported</source>
        <translation>%1 ビットのサンプルには対応していません</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>no such file: a part of the path is not a folder</source>
        <translation>ファイルがありません: パスの途中がフォルダーではありません</translation>
    </message>
    <message>
        <source>not allowed to read the file (permission denied)</source>
        <translation>ファイルを読む権限がありません</translation>
    </message>
    <message>
        <source>the name is too long for the file system</source>
        <translation>名前がファイルシステムには長すぎます</translation>
    </message>
    <message>
        <source>too many symbolic links on the way to the file</source>
        <translation>ファイルまでのシンボリックリンクが多すぎます</translation>
    </message>
    <message>
        <source>cannot open the file: %1</source>
        <translation>ファイルを開けません: %1</translation>
    </message>
    <message>
        <source>cannot read the file: %1</source>
        <translation>ファイルを読み込めません: %1</translation>
    </message>
    <message>
        <source>too long to hold in memory (over %1 seconds)</source>
        <translation>長すぎてメモリに載せられません (%1 秒を超えています)</translation>
    </message>
    <message>
        <source>not 8- or 16-bit PCM</source>
        <translation>8 ビットか 16 ビットの PCM ではありません</translation>
    </message>
    <message>
        <source>%1 channels: only mono or stereo can be played</source>
        <translation>%1 チャンネルです: 再生できるのはモノラルかステレオだけです</translation>
    </message>
    <message>
        <source>damaged: no sample rate</source>
        <translation>壊れています: サンプリングレートがありません</translation>
    </message>
    <message>
        <source>no sample data</source>
        <translation>サンプルデータがありません</translation>
    </message>
    <message>
        <source>damaged: the sample data cannot be read in full</source>
        <translation>壊れています: サンプルデータを最後まで読めません</translation>
    </message>
    <message>
        <source>damaged: %1</source>
        <translation>壊れています: %1</translation>
    </message>
    <message>
        <source>empty wave handle</source>
        <translation>空のウェーブハンドルです</translation>
    </message>
    <message>
        <source>wave handle %1 has been freed</source>
        <translation>ウェーブハンドル %1 はすでに解放されています</translation>
    </message>
    <message>
        <source>no sound channel %1 (0..5)</source>
        <translation>サウンドチャンネル %1 はありません (0〜5)</translation>
    </message>
    <message>
        <source>sound channel %1 already holds %2 plays</source>
        <translation>サウンドチャンネル %1 にはすでに %2 個の再生が入っています</translation>
    </message>
    <message>
        <source>the sound channels would hold more than %1 seconds of sound</source>
        <translation>サウンドチャンネルの音が合わせて %1 秒を超えてしまいます</translation>
    </message>
    <message>
        <source>Replay: %1</source>
        <translation>リプレイ: %1</translation>
    </message>
    <message>
        <source>Cannot create the signal pipe</source>
        <translation>シグナル用のパイプを作成できません</translation>
    </message>
    <message>
        <source>Unexpected error: %1</source>
        <translation>予期しないエラー: %1</translation>
    </message>
    <message>
        <source>The round&apos;s replay was not kept: %1</source>
        <translation>ラウンドのリプレイを残せませんでした: %1</translation>
    </message>
    <message>
        <source>No folder for the records: neither XDG_DATA_HOME nor HOME is set, and the account has no home folder</source>
        <translation>記録を置くフォルダーがありません: XDG_DATA_HOME も HOME も設定されておらず、アカウントにホームフォルダーもありません</translation>
    </message>
    <message>
        <source>Cannot make the records folder %1</source>
        <translation>記録のフォルダー %1 を作成できません</translation>
    </message>
    <message>
        <source>Cannot start the save file %1</source>
        <translation>セーブファイル %1 を用意できません</translation>
    </message>
    <message>
        <source>the verdict is none of unchecked, verified, mismatch, missing, damaged</source>
        <translation>検証結果が unchecked、verified、mismatch、missing、damaged のどれでもありません</translation>
    </message>
    <message>
        <source>the verdict&apos;s seal is not 64 hexadecimal digits</source>
        <translation>検証結果の封印が 16 進数 64 桁ではありません</translation>
    </message>
    <message>
        <source>the verdict is none of unchecked, verified, mismatch, missing</source>
        <translation>検証結果が unchecked、verified、mismatch、missing のどれでもありません</translation>
    </message>
    <message>
        <source>combo</source>
        <translation>コンボ</translation>
    </message>
    <message>
        <source>pierce chain</source>
        <translation>貫通数</translation>
    </message>
    <message>
        <source>an unchecked entry names the version that checked it</source>
        <translation>未検証の記録に検証したバージョンが書かれています</translation>
    </message>
    <message>
        <source>the verdict has no valid version that gave it</source>
        <translation>検証結果に有効なバージョンがありません</translation>
    </message>
    <message>
        <source>the replay name is not one the game makes</source>
        <translation>リプレイの名前がゲームの付ける名前ではありません</translation>
    </message>
    <message>
        <source>the name is not clean UTF-8 text of at most 32 characters</source>
        <translation>名前が 32 文字以内の正しい UTF-8 テキストではありません</translation>
    </message>
    <message>
        <source>the entry stands above the one before it</source>
        <translation>記録が前の記録より上に並んでいます</translation>
    </message>
    <message>
        <source>the replay %1 is named twice</source>
        <translation>リプレイ %1 が二度書かれています</translation>
    </message>
    <message>
        <source>Cannot move %1 aside to %2</source>
        <translation>%1 を %2 に退避できません</translation>
    </message>
    <message>
        <source>Cannot make the folder %1</source>
        <translation>フォルダー %1 を作れません</translation>
    </message>
    <message>
        <source>%1. The file is kept as %2, and the hall of fame starts empty.</source>
        <translation>%1。このファイルは %2 として残し、殿堂は空から始めます。</translation>
    </message>
    <message>
        <source>%1. The file is kept as %2, and the history starts empty.</source>
        <translation>%1。このファイルは %2 として残し、履歴は空から始めます。</translation>
    </message>
    <message>
        <source>Cannot name a new replay in %1</source>
        <translation>%1 に新しいリプレイの名前を付けられません</translation>
    </message>
    <message>
        <source>Cannot move %1 into %2</source>
        <translation>%1 を %2 に移せません</translation>
    </message>
    <message>
        <source>it has %1 tab-separated fields, not %2</source>
        <translation>タブ区切りの欄が %2 個ではなく %1 個あります</translation>
    </message>
    <message>
        <source>the %1 %2 is not a whole number from 0 to 2147483647</source>
        <translation>%1 の値 %2 が 0 から 2147483647 までの整数ではありません</translation>
    </message>
    <message>
        <source>the time %1 is no date and time such as 2026-12-16T14:05:01Z</source>
        <translation>時刻 %1 が 2026-12-16T14:05:01Z のような日時ではありません</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>the file ends without a line feed</source>
        <translation>ファイルが改行で終わっていません</translation>
    </message>
    <message>
        <source>line 1: %1 is not the mark &quot;%2&quot;</source>
        <translation>1 行目: %1 は目印 &quot;%2&quot; ではありません</translation>
    </message>
    <message>
        <source>more than %1 entries</source>
        <translation>記録が %1 件を超えています</translation>
    </message>
    <message>
        <source>line 1: the file is empty</source>
        <translation>1 行目: ファイルが空です</translation>
    </message>
    <message>
        <source>drops</source>
        <translation>落としたうんちの数</translation>
    </message>
    <message>
        <source>cars</source>
        <translation>車の数</translation>
    </message>
    <message>
        <source>gas</source>
        <translation>ガス</translation>
    </message>
    <message>
        <source>%1
The hall of fame is not kept in this run.</source>
        <translation>%1
今回は殿堂を記録しません。</translation>
    </message>
    <message>
        <source>The round was not kept in the hall of fame: %1</source>
        <translation>ラウンドを殿堂に記録できませんでした: %1</translation>
    </message>
    <message>
        <source>the rules version</source>
        <translation>ルールのバージョン</translation>
    </message>
    <message>
        <source>the picture version</source>
        <translation>画像のバージョン</translation>
    </message>
    <message>
        <source>the event count says %1, but the file holds %2 events</source>
        <translation>イベント数は %1 とありますが、ファイルにあるイベントは %2 個です</translation>
    </message>
    <message>
        <source>it is a replay of version %1, and this game reads versions 1 to %2</source>
        <translation>バージョン %1 のリプレイです。このゲームが読めるのはバージョン 1 から %2 までです</translation>
    </message>
    <message>
        <source>it was recorded under rules version %1, and this program plays rules version %2: its round cannot be checked here</source>
        <translation>ルールのバージョン %1 で記録されていますが、このプログラムのルールはバージョン %2 です: ここではラウンドを検証できません</translation>
    </message>
    <message>
        <source>the round-end screen was drawn with an earlier picture version than this program&apos;s %1 (the file does not say which) and is not compared</source>
        <translation>ラウンド終了画面は、このプログラムの画像のバージョン %1 より前のバージョン (どれかはファイルに書かれていません) で描かれたので、比べていません</translation>
    </message>
    <message>
        <source>the round-end screen was drawn with picture version %1, earlier than this program&apos;s %2, and is not compared</source>
        <translation>ラウンド終了画面は、このプログラムの %2 より前の画像のバージョン %1 で描かれたので、比べていません</translation>
    </message>
    <message>
        <source>the round-end screen was drawn with picture version %1, newer than this program&apos;s %2, and is not compared</source>
        <translation>ラウンド終了画面は、このプログラムの %2 より新しい画像のバージョン %1 で描かれたので、比べていません</translation>
    </message>
    <message>
        <source>not during a replay</source>
        <translation>リプレイの表示中以外</translation>
    </message>
    <message>
        <source>during a round</source>
        <translation>ラウンド中</translation>
    </message>
    <message>
        <source>on the title or after a round</source>
        <translation>タイトル画面かラウンドの後</translation>
    </message>
    <message>
        <source>before START has been clicked</source>
        <translation>START をクリックする前</translation>
    </message>
    <message>
        <source>once START has been clicked</source>
        <translation>START をクリックした後</translation>
    </message>
    <message>
        <source>charge while held, as the left button on the field; drop when let go</source>
        <translation>フィールドで左ボタンを押し続けるのと同じく、押しているあいだためて、離すと落とします</translation>
    </message>
    <message>
        <source>spend the round&apos;s gas, as the right button</source>
        <translation>右ボタンと同じく、ラウンドのガスを使います</translation>
    </message>
    <message>
        <source>pause the round, and resume it</source>
        <translation>ラウンドを一時停止し、もう一度押すと再開します</translation>
    </message>
    <message>
        <source>mute every sound, or unmute</source>
        <translation>すべての音を消音し、もう一度押すと元に戻します</translation>
    </message>
    <message>
        <source>draw the window a whole factor larger</source>
        <translation>ウィンドウを 1 倍ずつ大きくします</translation>
    </message>
    <message>
        <source>draw the window a whole factor smaller</source>
        <translation>ウィンドウを 1 倍ずつ小さくします</translation>
    </message>
    <message>
        <source>fill the screen with the game, or go back to the window</source>
        <translation>ゲームを画面いっぱいに表示し、もう一度押すとウィンドウに戻ります</translation>
    </message>
    <message>
        <source>open the hall of fame</source>
        <translation>殿堂を開きます</translation>
    </message>
    <message>
        <source>ask whether to reset the records</source>
        <translation>記録を初期化するかを尋ねます</translation>
    </message>
    <message>
        <source>show the best round kept</source>
        <translation>残っている最高のラウンドを表示します</translation>
    </message>
    <message>
        <source>press START</source>
        <translation>START を押します</translation>
    </message>
    <message>
        <source>the gamepad mappings are passed over: %1</source>
        <translation>ゲームパッドの割り当てを読み飛ばします: %1</translation>
    </message>
    <message>
        <source>the gamepad mappings in %1 are passed over: %2</source>
        <translation>%1 のゲームパッドの割り当てを読み飛ばします: %2</translation>
    </message>
    <message>
        <source>gamepads cannot be used: %1</source>
        <translation>ゲームパッドが使えません: %1</translation>
    </message>
    <message>
        <source>the gamepad &quot;%1&quot; has no known mapping: its buttons 0 and 1 charge and spend the gas</source>
        <translation>ゲームパッド「%1」の割り当てがわかりません: ボタン 0 でため、ボタン 1 でガスを使います</translation>
    </message>
    <message>
        <source>while a replay is shown</source>
        <translation>リプレイの表示中</translation>
    </message>
    <message>
        <source>pause the replay, and play it on</source>
        <translation>リプレイを一時停止し、もう一度押すと続きを再生します</translation>
    </message>
    <message>
        <source>step the paused replay on by one tick</source>
        <translation>一時停止中のリプレイを 1 ティック進めます</translation>
    </message>
    <message>
        <source>play the replay at half the speed, down to 1/4x</source>
        <translation>リプレイを半分の速さで再生します (1/4x まで)</translation>
    </message>
    <message>
        <source>play the replay at twice the speed, up to 8x</source>
        <translation>リプレイを 2 倍の速さで再生します (8x まで)</translation>
    </message>
    <message>
        <source>go back 5 seconds in the replay</source>
        <translation>リプレイを 5 秒戻します</translation>
    </message>
    <message>
        <source>go on 5 seconds in the replay</source>
        <translation>リプレイを 5 秒進めます</translation>
    </message>
    <message>
        <source>go back to the start of the replay</source>
        <translation>リプレイの最初に戻ります</translation>
    </message>
    <message>
        <source>go to the round-end screen of the replay</source>
        <translation>リプレイのラウンド終了の画面まで進みます</translation>
    </message>
    <message>
        <source>open the Controls window, to change the keys and buttons</source>
        <translation>コントロールのウィンドウを開き、キーとボタンの割り当てを変えます</translation>
    </message>
    <message>
        <source>while no round runs</source>
        <translation>ラウンド中でないとき</translation>
    </message>
    <message>
        <source>%1 (keypad)</source>
        <translation>%1 (テンキー)</translation>
    </message>
    <message>
        <source>%1, [controls]: %2 is no action of the game; the line stays as it is.</source>
        <translation>%1 の [controls]: %2 というゲームの操作はありません。その行はそのまま残します。</translation>
    </message>
    <message>
        <source>%1, [controls]: %2 names &quot;%3&quot;, which is no key or pad button the game knows; the action keeps its default keys and buttons.</source>
        <translation>%1 の [controls]: %2 の「%3」はゲームの知らないキーかパッドのボタンです。その操作は既定のキーとボタンのままです。</translation>
    </message>
    <message>
        <source>The export was stopped; no file was written</source>
        <translation>書き出しを中止しました。ファイルは書き出していません</translation>
    </message>
    <message>
        <source>%1: the name of a video ends in one of %2</source>
        <translation>%1: 動画の名前は %2 のいずれかで終わります</translation>
    </message>
    <message>
        <source>Out of memory while making the video</source>
        <translation>動画を作る途中でメモリーが足りなくなりました</translation>
    </message>
    <message>
        <source>FFmpeg&apos;s %1 failed: %2</source>
        <translation>FFmpeg の %1 が失敗しました: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; a video does not replace one</source>
        <translation>%1 はシンボリックリンクです。動画はシンボリックリンクを置き換えません</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 はフォルダーです</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 は通常のファイルではありません</translation>
    </message>
    <message>
        <source>Cannot write in the folder %1 (to save %2): %3</source>
        <translation>フォルダー %1 に書き込めません (%2 を保存するため): %3</translation>
    </message>
    <message>
        <source>This system&apos;s FFmpeg has no %1 encoder, which a %2 video needs</source>
        <translation>このシステムの FFmpeg には、%2 動画に必要な %1 エンコーダーがありません</translation>
    </message>
    <message>
        <source>the mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>the day</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>the mode is %1, not a mode of this game</source>
        <translation>モードが %1 です。このゲームのモードではありません</translation>
    </message>
    <message>
        <source>the day %1 is no day of the calendar</source>
        <translation>日付 %1 は暦にない日です</translation>
    </message>
    <message>
        <source>the daily round of %1 has not come yet: today is %2 in universal time</source>
        <translation>%1 のデイリーラウンドはまだ来ていません: 協定世界時の今日は %2 です</translation>
    </message>
    <message>
        <source>the line is not a share line (dorobera daily YYYY-MM-DD N pts combo N pierce N #TAG)</source>
        <translation>共有の行ではありません (dorobera daily YYYY-MM-DD N pts combo N pierce N #TAG)</translation>
    </message>
    <message>
        <source>the replay&apos;s tag is #%1, not #%2</source>
        <translation>リプレイのタグは #%1 で、#%2 ではありません</translation>
    </message>
    <message>
        <source>the replay is of an ordinary round, not a daily one</source>
        <translation>リプレイは通常のラウンドで、デイリーラウンドではありません</translation>
    </message>
    <message>
        <source>the replay is the daily round of %1, not %2</source>
        <translation>リプレイは %1 のデイリーラウンドで、%2 のものではありません</translation>
    </message>
    <message>
        <source>the replay does not verify</source>
        <translation>リプレイが検証を通りません</translation>
    </message>
    <message>
        <source>the score</source>
        <translation>スコア</translation>
    </message>
    <message>
        <source>the best combo</source>
        <translation>最高コンボ</translation>
    </message>
    <message>
        <source>the best pierce chain</source>
        <translation>最高貫通</translation>
    </message>
    <message>
        <source>%1 played is %2, not %3</source>
        <translation>再生した%1は %2 で、%3 ではありません</translation>
    </message>
    <message>
        <source>%1: a verified daily replay that matches the line</source>
        <translation>%1: 行と一致する検証済みのデイリーリプレイです</translation>
    </message>
    <message>
        <source>%1: does not match the line: %2</source>
        <translation>%1: 行と一致しません: %2</translation>
    </message>
    <message>
        <source>The daily table is not kept in this run</source>
        <translation>この実行ではデイリーの表を残しません</translation>
    </message>
    <message>
        <source>The round was not kept in the daily table: %1</source>
        <translation>ラウンドをデイリーの表に残せませんでした: %1</translation>
    </message>
    <message>
        <source>%1. The file is kept as %2, and the daily table starts empty; the replays of its days stay.</source>
        <translation>%1。ファイルは %2 として残し、デイリーの表は空から始めます。各日のリプレイはそのまま残ります。</translation>
    </message>
    <message>
        <source>the day is not a date</source>
        <translation>日付が日付の形ではありません</translation>
    </message>
    <message>
        <source>the round is neither counted nor practice</source>
        <translation>ラウンドが記録でも練習でもありません</translation>
    </message>
    <message>
        <source>the replay name does not fit the round</source>
        <translation>リプレイの名前がラウンドに合いません</translation>
    </message>
    <message>
        <source>the rounds are out of order</source>
        <translation>ラウンドの順序が正しくありません</translation>
    </message>
    <message>
        <source>a second counted round of the day</source>
        <translation>同じ日の 2 つ目の記録のラウンドです</translation>
    </message>
    <message>
        <source>practice rounds of more than one day</source>
        <translation>2 日以上の練習ラウンドがあります</translation>
    </message>
    <message>
        <source>begin the daily round: the same cars for everyone today</source>
        <translation>デイリーラウンドを始める (今日はだれにも同じ車が来ます)</translation>
    </message>
    <message>
        <source>Daily round %1: counted</source>
        <translation>デイリーラウンド %1: 記録</translation>
    </message>
    <message>
        <source>Daily round %1: practice</source>
        <translation>デイリーラウンド %1: 練習</translation>
    </message>
    <message>
        <source>No counted daily round of %1 is kept</source>
        <translation>%1 の記録のデイリーラウンドは残っていません</translation>
    </message>
    <message>
        <source>The share line cannot be made: the day&apos;s replay cannot be read</source>
        <translation>共有の行を作れません: その日のリプレイを読み込めません</translation>
    </message>
</context>
<context>
    <name>ReplayCheck</name>
    <message>
        <source>score: %1</source>
        <translation>スコア: %1</translation>
    </message>
    <message>
        <source>%1: matches the recording (score, hi-score %2, best pierce chain %3, best combo %4 and the round-end screen)</source>
        <translation>%1: 記録と一致します (スコア、ハイスコア %2、最高貫通 %3、最高コンボ %4、ラウンド終了画面)</translation>
    </message>
    <message>
        <source>%1: does not match the recording:</source>
        <translation>%1: 記録と一致しません:</translation>
    </message>
    <message>
        <source>%1: cannot be checked: %2</source>
        <translation>%1: 検証できません: %2</translation>
    </message>
    <message>
        <source>%1: matches the recording (score, hi-score %2, best pierce chain %3 and best combo %4)</source>
        <translation>%1: 記録と一致します (スコア、ハイスコア %2、最高貫通 %3、最高コンボ %4)</translation>
    </message>
    <message>
        <source>the daily round of %1, its traffic drawn again from that date</source>
        <translation>%1 のデイリーラウンド (車の流れはその日付から再現しました)</translation>
    </message>
</context>
<context>
    <name>ReplayExport</name>
    <message>
        <source>dorobera: writing %1: %2%</source>
        <translation>dorobera: %1 に書き出しています: %2%</translation>
    </message>
</context>
<context>
    <name>ScoreChart</name>
    <message>
        <source>Scores of the last rounds</source>
        <translation>最近のラウンドのスコア</translation>
    </message>
    <message>
        <source>oldest</source>
        <translation>古い</translation>
    </message>
    <message>
        <source>latest</source>
        <translation>新しい</translation>
    </message>
    <message>
        <source>No round played yet</source>
        <translation>まだラウンドをプレーしていません</translation>
    </message>
    <message>
        <source>hi-score %1</source>
        <translation>ハイスコア %1</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Cannot open the sound output: %1

To play without sound, start the game as &quot;dorobera --silent&quot; (or with SDL_AUDIODRIVER=dummy in its environment).</source>
        <translation>サウンド出力を開けません: %1

音なしで遊ぶには、ゲームを &quot;dorobera --silent&quot; で起動してください (環境変数 SDL_AUDIODRIVER=dummy を付けて起動しても同じです)。</translation>
    </message>
</context>
</TS>
