-- note: STUFF gives NULL for a start past the end of the string or below 1, and for a negative length
-- call: SELECT fs_stuff_edges('abc', 4, 0) IS NULL, fs_stuff_edges('abc', 3, 1), fs_stuff_edges('abc', 0, 1) IS NULL, fs_stuff_edges('abc', 1, -1) IS NULL, fs_stuff_edges('abc', 1, 5);
-- result: t|abx|t|t|x
CREATE FUNCTION fs_stuff_edges (@s VARCHAR(10), @start INT, @length INT) RETURNS VARCHAR(20) AS
BEGIN
  RETURN STUFF(@s, @start, @length, 'x')
END
GO
