-- note: STUFF with a NULL replacement deletes the characters, whether NULL is written or a variable holds it
-- call: SELECT fs_stuff_null('abcdef', NULL), fs_stuff_null('abcdef', 'XY');
-- result: aef|aef|bcdef|aef|aXYef|XYbcdef
CREATE FUNCTION fs_stuff_null (@s VARCHAR(10), @new VARCHAR(5)) RETURNS VARCHAR(40) AS
BEGIN
  RETURN STUFF('abcdef', 2, 3, NULL) + '|' + STUFF(@s, 2, 3, @new) + '|' + STUFF(@s, 1, 1, @new)
END
