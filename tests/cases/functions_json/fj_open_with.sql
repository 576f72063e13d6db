-- note: OPENJSON ... WITH reads each element of the array at the path; a column without a path reads its own name, AS JSON keeps the fragment as written, BIT reads true and false.
-- call: BEGIN;
-- call: CALL fj_open_with('{"items":[{"id":2,"name":"bb","tags":[1,2],"ok":true},{"id":1,"name":"a","ok":false}]}', NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 1|a||f
-- result: 2|bb|[1,2]|t
CREATE PROCEDURE fj_open_with @j NVARCHAR(MAX) AS
BEGIN
  SELECT x.id, x.name, x.tags, x.ok
  FROM OPENJSON(@j, '$.items') WITH (id INT '$.id', name NVARCHAR(5) '$.name', tags NVARCHAR(MAX) '$.tags' AS JSON, ok BIT) AS x
  ORDER BY x.id
END
