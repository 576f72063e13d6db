-- note: a string given to a shorter variable or parameter is cut to its length, by SET, SELECT, DECLARE and a compound SET; a VARCHAR(5) parameter passed a longer value gives its first five characters; a value known to fit is left alone
-- call: CALL as_cut('world!', 'abcdefgh', NULL, NULL);
-- result: tool|Hello, wor|abc|xyzw|abcde|abcde|abcdef|Hi
CREATE PROCEDURE as_cut @name NVARCHAR(20), @short VARCHAR(5), @o VARCHAR(4) OUTPUT, @r VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @m VARCHAR(10)
  SET @m = 'Hello, ' + @name
  DECLARE @c CHAR(3) = 'abcdef'
  DECLARE @n NVARCHAR(4)
  SELECT @n = 'xyz' + @name
  DECLARE @s VARCHAR(10)
  SET @s = @short
  SET @short = @short + '!'
  DECLARE @t VARCHAR(6) = 'abc'
  SET @t += 'defgh'
  DECLARE @h VARCHAR(2) = 'Hi'
  SET @o = 'toolong'
  SET @r = @m + '|' + @c + '|' + @n + '|' + @s + '|' + @short + '|' + @t + '|' + @h
END
