-- note: PARSENAME gives a part of a dotted name counted from the right, without brackets; NULL for a part the name leaves out; an address's parts read as numbers
-- call: BEGIN;
-- call: CALL fs_parsename('192.168.10.7', '[srv].[db]..[Order Lines]', NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: 3232238087|<unnamed portal 1>
-- result: Order Lines|1|db|srv|1
CREATE PROCEDURE fs_parsename @ip VARCHAR(15), @name NVARCHAR(200), @number BIGINT OUTPUT AS
BEGIN
  SET @number = CAST(PARSENAME(@ip, 4) AS BIGINT) * 16777216 + CAST(PARSENAME(@ip, 3) AS INT) * 65536
    + CAST(PARSENAME(@ip, 2) AS INT) * 256 + CAST(PARSENAME(@ip, 1) AS INT)
  SELECT PARSENAME(@name, 1) AS object_name, CASE WHEN PARSENAME(@name, 2) IS NULL THEN 1 ELSE 0 END AS no_schema,
    PARSENAME(@name, 3) AS database_name, PARSENAME(@name, 4) AS server_name,
    CASE WHEN PARSENAME(@name, 5) IS NULL THEN 1 ELSE 0 END AS no_fifth
END
GO
