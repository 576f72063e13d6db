-- note: @@ROWCOUNT after SELECT IDENTITY(...) ... INTO #t counts the rows selected, not those of the statements that make the column an identity; a loop over the numbered rows takes each of them
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rc_si_names;
-- fixture: CREATE TABLE rc_si_names (name VARCHAR(10));
-- fixture: INSERT INTO rc_si_names VALUES ('c'), ('a'), ('b');
-- call: SET client_min_messages = warning;
-- call: CALL rc_select_identity(NULL, NULL);
-- result: 3|3
CREATE PROCEDURE rc_select_identity @selected INT OUTPUT, @passes INT OUTPUT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @i INT = 1, @name VARCHAR(10)
  SET @passes = 0
  SELECT IDENTITY(int, 1, 1) AS rn, name INTO #numbered FROM rc_si_names
  SET @selected = @@ROWCOUNT
  WHILE @i <= @selected
  BEGIN
    SELECT @name = name FROM #numbered WHERE rn = @i
    IF @name IS NOT NULL SET @passes = @passes + 1
    SET @i = @i + 1
  END
END
