-- note: FORMATMESSAGE formats its text as RAISERROR does (a width, a left-aligned string, NULL as (null)); RAISERROR with a negative literal argument runs, its sign kept in raiserror_format's text.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS re_fm_seen;
-- fixture: CREATE TABLE re_fm_seen (n SERIAL, msg VARCHAR(200));
-- call: BEGIN;
-- call: CALL re_formatmessage(42, 'Ann', 1, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: CALL re_formatmessage(8, NULL, 1, NULL);
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- call: DO $$ DECLARE c refcursor; BEGIN CALL re_formatmessage(7, NULL, 2, c); EXCEPTION WHEN OTHERS THEN INSERT INTO re_fm_seen (msg) VALUES (SQLERRM); END $$;
-- call: SELECT msg FROM re_fm_seen ORDER BY n;
-- result: <unnamed portal 1>
-- result: Order 42 not found for Ann|[   42|Ann |]
-- result: <unnamed portal 2>
-- result: Order 8 not found for (null)|[    8|(null)|]
-- result: Balance -5 below +0, offset -7
CREATE PROCEDURE dbo.re_formatmessage @id INT, @who VARCHAR(20), @k INT
AS
BEGIN
  DECLARE @m NVARCHAR(200)
  IF @k = 1
  BEGIN
    SET @m = FORMATMESSAGE('Order %d not found for %s', @id, @who)
    SELECT @m AS m, FORMATMESSAGE('[%5d|%-4s|]', @id, @who) AS padded
  END
  ELSE
    RAISERROR('Balance %d below %+d, offset %d', 16, 1, -5, 0, -7)
END
