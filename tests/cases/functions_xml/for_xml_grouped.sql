-- note: FOR XML PATH('') over GROUP BY builds its text of the groups, in ORDER BY order (an aggregate of a group too): one name per group, where an aggregate in the same query would build one text per group; STUFF cuts the first separator, and the TYPE form read by .value() is the same text
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fxg_module; CREATE TABLE fxg_module (id INT, instance_id INT, notes VARCHAR(20), status INT);
-- fixture: INSERT INTO fxg_module VALUES (1, 1, 'zeta', 2), (2, 1, 'alpha', 1), (3, 1, 'zeta', 1), (4, 1, 'mid', 3), (5, 1, 'alpha', 2), (6, 2, 'solo', 1), (7, 3, NULL, 1);
-- call: SELECT fxg_notes(1, FALSE), fxg_notes(1, TRUE);
-- call: SELECT coalesce(fxg_notes(2, FALSE), 'none'), coalesce(fxg_notes(2, TRUE), 'none');
-- call: SELECT coalesce(fxg_notes(3, FALSE), 'none'), coalesce(fxg_notes(9, TRUE), 'none');
-- result: alpha, mid, zeta|zeta, alpha, mid
-- result: solo|solo
-- result: none|none
CREATE FUNCTION fxg_notes(@instance INT, @by_status BIT) RETURNS NVARCHAR(200) AS
BEGIN
  IF @by_status = 1
    RETURN STUFF((SELECT ', ' + notes
                  FROM fxg_module m
                  WHERE m.instance_id = @instance AND m.notes IS NOT NULL
                  GROUP BY notes
                  ORDER BY MIN(status), COUNT(*), notes DESC
                  FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)'), 1, 2, '')
  RETURN STUFF((SELECT ', ' + notes FROM fxg_module WHERE instance_id = @instance AND notes IS NOT NULL
                GROUP BY notes ORDER BY notes FOR XML PATH('')), 1, 2, '')
END
